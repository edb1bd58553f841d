#pragma once

#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

namespace engine::physics {

/// What a ray cast hit. The collider pointer is valid until that collider is destroyed; hold a
/// core::Ref<Collider> to keep it across frames.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};  ///< world position of the hit (metres)
    glm::vec3 normal{0.0f}; ///< unit surface normal at the hit, facing the ray
    float distance = 0.0f;  ///< from the ray origin (metres)

    core::GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
    core::Transform* transform() const { return collider ? &collider->transform() : nullptr; }
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

} // namespace engine::physics
