/*
 * Checks triangle data, stores it as an immutable shared mesh and offers it to the physics world
 * through GetShape. All checks come before `mesh_` changes, so a refused call leaves it alone.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"

namespace engine::physics {

bool MeshCollider::SetTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    if (indices.size() % 3 != 0) {
        core::Log::Error("PHYSICS: mesh collider of " + GetName() + ": index count is not a multiple of 3");
        return false;
    }
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            core::Log::Error("PHYSICS: mesh collider of " + GetName() + ": index " + std::to_string(i) +
                             " is out of range");
            return false;
        }
    // A new object gives a new pointer, which Shape's comparison sees as a change at the next
    // sync; copies of this collider keep the old mesh.
    auto mesh = std::make_shared<Shape::Mesh>();
    mesh->vertices = std::move(vertices);
    mesh->indices = std::move(indices);
    mesh_ = std::move(mesh);
    return true;
}

int MeshCollider::triangleCount() const {
    return mesh_ ? static_cast<int>(mesh_->indices.size() / 3) : 0;
}

Collider::Shape MeshCollider::GetShape() const {
    Shape s;
    s.kind = Shape::Kind::Mesh;
    s.mesh = mesh_;
    return s;
}

} // namespace engine::physics
