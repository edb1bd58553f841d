#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace scripts::ui::menu {

/// Sways the menu's camera slowly through the dim room behind the title, on real time so that an ad on
/// screen does not freeze the backdrop.
class MenuCameraDrift : public engine::core::Component {
public:
    /// How far the camera wanders from where it started (metres) and how far it turns (degrees).
    float reach = 0.35f;
    float turn = 9.0f;
    /// Seconds of one slow cycle.
    float period = 24.0f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 home{0.0f};
    glm::vec3 homeEuler{0.0f};
};

} // namespace scripts::ui::menu
