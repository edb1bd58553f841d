#pragma once

#include "engine/physics/Collider.h"

#include <glm/glm.hpp>

namespace engine::physics {

/// Which sides of the character capsule touched something during the last Move (bit set).
enum CollisionFlags : unsigned {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

/// An upright capsule that walks: Move slides it along what it touches, climbs steps up to `stepOffset`,
/// walks slopes up to `slopeLimit` and never passes through solid colliders, however fast it goes (long
/// moves are swept in sub-steps). It ignores its object's rotation. While disabled it neither moves nor
/// blocks, and it leaves every trigger it was in.
class CharacterController : public Collider {
public:
    CharacterController() = default;
    CharacterController(const CharacterController&) = default;

    float radius = 0.5f;      ///< metres
    float height = 2.0f;      ///< metres, tip to tip (at least 2 * radius)
    glm::vec3 center{0.0f};   ///< capsule centre relative to the object's position (metres)
    float stepOffset = 0.3f;  ///< highest step climbed without jumping (metres)
    float slopeLimit = 45.0f; ///< steepest walkable slope (degrees)
    float skinWidth = 0.02f;  ///< gap kept to surfaces (metres)

    /// Moves by `displacement` (world metres) with collide-and-slide; returns what was touched. Does nothing
    /// while the controller is not enabled on an active object.
    CollisionFlags Move(const glm::vec3& displacement);
    /// Walks at `speed` (metres per second, horizontal part only) for this frame with gravity.
    bool SimpleMove(const glm::vec3& speed);

    /// Whether the capsule stood on walkable ground at the end of the last Move.
    bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
    CollisionFlags collisionFlags() const { return flags_; }
    /// Velocity of the last Move (metres per second of scaled time).
    glm::vec3 velocity() const { return velocity_; }

    Shape GetShape() const override;

private:
    CollisionFlags flags_ = CollisionNone;
    glm::vec3 velocity_{0.0f};
    float fallSpeed_ = 0.0f; // SimpleMove's gravity
};

} // namespace engine::physics
