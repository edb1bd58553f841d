#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine::render {
class Material;
}

namespace scripts::objects {

/// A pulsing glow on a rendered object: its emission colour drifts towards a target that alternates every
/// second between `targetColor` and `defaultColor` (black with alpha 0 during the first second).
class ObjectHintLight : public engine::core::Component {
public:
    ObjectHintLight() = default;
    /// A copy takes its own material instance when it starts.
    ObjectHintLight(const ObjectHintLight& other);

    /// The glow's colour.
    glm::vec4 targetColor{0.08f, 0.08f, 0.08f, 1.0f};
    /// How fast the colour follows its target (fraction of the way per second, capped at all of it).
    float speed = 2.0f;
    /// The colour at rest, also left on the material when the glow goes.
    glm::vec4 defaultColor{0.0f, 0.0f, 0.0f, 1.0f};

    /// Switches the target between the glow and the rest colour, and schedules the next switch.
    void ChangeTarget();

    /// The renderer's own material instance the glow writes ("_EmissionColor"); nullptr before it starts.
    engine::render::Material* mat() const { return mat_.get(); }
    const glm::vec4& currentTarget() const { return currentTarget_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::render::Material> mat_;
    glm::vec4 currentTarget_{0.0f};
};

} // namespace scripts::objects
