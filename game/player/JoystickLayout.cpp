/*
 * Hides the sticks' group once at start on non-mobile platforms and leaves it untouched on mobile.
 */
#include "game/player/JoystickLayout.h"

#include "engine/core/Application.h"
#include "game/core/Utils.h"

namespace scripts::player {

void JoystickLayout::Start() {
    if (!engine::core::Application::isMobilePlatform()) util::Utils::SetVisibleAndClickable(group, false);
}

} // namespace scripts::player
