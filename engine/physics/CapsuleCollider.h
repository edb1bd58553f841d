#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

/// A capsule collider: `height` (metres, tip to tip, at least 2 * radius) along axis `direction`
/// (0 x, 1 y, 2 z) around `center` (object space).
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;
    CapsuleCollider(const glm::vec3& center, float radius, float height, int direction = 1)
        : center(center), radius(radius), height(height), direction(direction) {}

    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    Shape GetShape() const override;
};

} // namespace engine::physics
