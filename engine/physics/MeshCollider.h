#pragma once

#include "engine/physics/Collider.h"

#include <memory>
#include <vector>

namespace engine::physics {

/// A collider made of triangles (object space), for static level geometry: floors, stairs, walls.
/// It follows its transform like every collider but never belongs to a moving body.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    /// Sets the triangles: `indices` holds three vertex indices per triangle. Indices out of range and a
    /// count that is not a multiple of three are refused (false, with a log line) and the old mesh stays.
    bool SetTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices);
    /// Number of triangles.
    int triangleCount() const;

    Shape GetShape() const override;

private:
    std::shared_ptr<const Shape::Mesh> mesh_;
};

} // namespace engine::physics
