#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine::physics {

/// How AddForce and AddTorque change a body's motion.
enum class ForceMode {
    Force,          ///< continuous, scaled by 1 / mass, over this physics step
    Acceleration,   ///< continuous, ignoring mass, over this physics step
    Impulse,        ///< at once, scaled by 1 / mass
    VelocityChange, ///< at once, ignoring mass
};

/// A moving body. Every physics step it turns its object by its angular velocity (after angular drag) and,
/// unless kinematic, moves it by its velocity (gravity and drag applied), stopping against solid colliders
/// when it has a convex collider of its own. Torques treat the body as a unit solid (inertia = mass).
/// Colliders on a Rigidbody's object (or below it) count as moving bodies for trigger events.
class Rigidbody : public core::Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;

    float mass = 1.0f;               ///< kilograms, > 0
    float drag = 0.0f;               ///< linear drag per second, >= 0
    float angularDrag = 0.05f;       ///< angular drag per second, >= 0
    float maxAngularVelocity = 7.0f; ///< radians per second
    bool useGravity = true;
    /// Kinematic bodies are moved only by their transform (scripts, tweens); forces and velocities are held.
    bool isKinematic = false;
    glm::vec3 velocity{0.0f};        ///< metres per second, world space
    glm::vec3 angularVelocity{0.0f}; ///< radians per second about world axes (left-handed: +y turns right)

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Adds a torque about world axes (see ForceMode; Acceleration adds angular acceleration in rad/s^2).
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    /// Advances the body by `deltaTime` seconds; the physics world calls it once per step.
    void Integrate(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 linearAcceleration_{0.0f};  // m/s^2 gathered for the next step
    glm::vec3 angularAcceleration_{0.0f}; // rad/s^2 gathered for the next step
};

} // namespace engine::physics
