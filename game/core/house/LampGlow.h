#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine::render {
class Light;
class Material;
} // namespace engine::render

namespace scripts::general {

/// Keeps a lamp's glowing bulb (or flame) in step with its flickering light: the material's emission is
/// `emission` scaled by how bright the light is now against `baseIntensity`. Every bulb of one circuit
/// shares the material, so they dim together.
class LampGlow : public engine::core::Component {
public:
    std::shared_ptr<engine::render::Material> material;
    glm::vec3 emission{1.0f};
    engine::core::Ref<engine::render::Light> light;
    /// The light's intensity at which the glow is `emission` (> 0).
    float baseIntensity = 1.0f;

protected:
    void LateUpdate() override;
};

} // namespace scripts::general
