#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine::core {
class GameObject;
class Transform;
} // namespace engine::core

namespace scripts::general {

/// The static colliders of one part of the house: axis-aligned boxes share one object, turned boxes get a
/// child each. All of it sits under the structure's navigation source, so walls, floors, stairs and the
/// furniture shape the monster's walkable mesh.
class HouseSolids {
public:
    /// Colliders go on a new child of `parent` named `name`, on physics layer `layer` (0..31).
    HouseSolids(engine::core::Transform& parent, const std::string& name, int layer = 0);

    /// A solid box of `size` metres at world `center`, turned by Euler angles `euler` (degrees).
    void AddBox(glm::vec3 center, glm::vec3 size, glm::vec3 euler = glm::vec3(0.0f));
    /// The object holding the axis-aligned boxes.
    engine::core::GameObject& root() { return *root_; }
    int boxCount() const { return count_; }

private:
    engine::core::GameObject* root_;
    int layer_;
    int count_ = 0;
};

} // namespace scripts::general
