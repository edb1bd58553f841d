/*
 * Describes the box as a Shape in object space, with negative sizes made positive.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace engine::physics {

Collider::Shape BoxCollider::GetShape() const {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.center = center;
    s.size = glm::abs(size);
    return s;
}

} // namespace engine::physics
