/*
 * Describes the capsule as a Shape with positive lengths and an axis within 0..2.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

Collider::Shape CapsuleCollider::GetShape() const {
    Shape s;
    s.kind = Shape::Kind::Capsule;
    s.center = center;
    s.radius = std::abs(radius);
    // Radius 0.5 with height 0.6 gives 1.0, a sphere.
    s.height = std::max(std::abs(height), 2.0f * s.radius);
    s.direction = std::clamp(direction, 0, 2);
    return s;
}

} // namespace engine::physics
