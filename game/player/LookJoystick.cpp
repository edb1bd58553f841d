#include "game/player/LookJoystick.h"

#include "game/core/SettingsManager.h"

namespace scripts::player {

void LookJoystick::Start() {
    sensitivity = general::SettingsManager::GetSensitivity();
}

glm::vec2 LookJoystick::ConsumeLook() {
    const glm::vec2 look = lookDiff * sensitivity;
    lookDiff = glm::vec2(0.0f);
    return look;
}

void LookJoystick::OnDrag(engine::ui::PointerEventData& data) {
    // Screen pixels run downwards; the view wants "up" positive, so dragging upwards tilts it up.
    lookDiff = {data.delta.x, 0.0f - data.delta.y};
}

} // namespace scripts::player
