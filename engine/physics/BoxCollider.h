#pragma once

#include "engine/physics/Collider.h"

namespace engine::physics {

/// A box collider: `size` (metres, full lengths along the object's axes) around `center` (object space).
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    BoxCollider(const glm::vec3& center, const glm::vec3& size) : center(center), size(size) {}

    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    Shape GetShape() const override;
};

} // namespace engine::physics
