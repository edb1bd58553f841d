#pragma once

#include <glm/glm.hpp>

#include <memory>

namespace engine::core {
class GameObject;
class Scene;
} // namespace engine::core

namespace engine::render {

class AnimatorController;
class Material;

/// A figure built of primitives (capsule limbs, a sphere head) with an animator that walks, stands, looks
/// around, lunges and dies, chosen by the boolean parameters below. The object's origin is at its feet,
/// facing +z; the parts are "Hips", "Hips/Torso", "Hips/Torso/Head", "Hips/Torso/LeftArm",
/// "Hips/Torso/RightArm", "Hips/LeftLeg" and "Hips/RightLeg".
class PrimitiveFigure {
public:
    static constexpr const char* kWalk = "Walk";
    static constexpr const char* kLook = "Look";
    static constexpr const char* kLunge = "Lunge";
    static constexpr const char* kDead = "Dead";

    /// A new figure at `position` turned by `yaw` degrees, drawn with `material` (nullptr: a dark grey).
    static engine::core::GameObject& Build(engine::core::Scene& scene, const glm::vec3& position, float yaw,
                                           std::shared_ptr<Material> material = nullptr);
    /// The shared controller: states Idle (first), Walk, Look, Lunge and Die.
    static std::shared_ptr<const AnimatorController> Controller();
};

} // namespace engine::render
