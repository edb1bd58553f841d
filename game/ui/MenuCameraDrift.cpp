/*
 * Places the camera each frame at the pose saved in Start plus sine offsets, so the sway never
 * adds up to a lasting shift.
 */
#include "game/ui/MenuCameraDrift.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <cmath>

namespace scripts::ui::menu {

void MenuCameraDrift::Start() {
    home = transform().position();
    homeEuler = transform().eulerAngles();
}

void MenuCameraDrift::LateUpdate() {
    const float w = 6.2831853f / period;
    const auto t = static_cast<float>(engine::core::Time::unscaledTime());
    // Each axis has its own multiple of the base rate. With a 24 s period, x repeats after 24 s
    // and y after about 10.4 s, while the whole motion, turns included, repeats after 240 s.
    const glm::vec3 offset{reach * std::sin(w * t), 0.08f * std::sin(w * 2.3f * t), 0.5f * reach * std::sin(w * 0.7f * t)};
    transform().SetPosition(home + offset);
    transform().SetEulerAngles(homeEuler + glm::vec3(2.0f * std::sin(w * 1.3f * t), turn * std::sin(w * 0.9f * t), 0.0f));
}

} // namespace scripts::ui::menu
