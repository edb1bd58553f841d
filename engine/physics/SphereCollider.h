#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

/// A sphere collider of `radius` (metres) around `center` (object space). Under a non-uniform scale the
/// largest axis scale applies.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;
    SphereCollider(const glm::vec3& center, float radius) : center(center), radius(radius) {}

    glm::vec3 center{0.0f};
    float radius = 0.5f;

    Shape GetShape() const override;
};

} // namespace engine::physics
