/*
 * Describes the sphere as a shape in object space, reading a negative radius as positive.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine::physics {

Collider::Shape SphereCollider::GetShape() const {
    Shape s;
    s.kind = Shape::Kind::Sphere;
    s.center = center;
    s.radius = std::abs(radius);
    return s;
}

} // namespace engine::physics
