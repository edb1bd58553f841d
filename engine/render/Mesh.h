#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

struct GpuMesh;

/// Triangles with per-vertex position, normal and texture coordinates (and an optional colour), in the
/// object's local space (metres, left-handed). Triangles wind clockwise seen from their front side.
class Mesh {
public:
    Mesh() = default;
    /// Copies the geometry; the copy gets its own GPU buffers.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    /// Per-vertex colour multiplied into the material colour; empty means white.
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;

    /// Marks the geometry as changed: bounds are recomputed and the renderer uploads it again.
    void Apply();
    unsigned revision() const { return revision_; }
    /// Axis-aligned bounds of the positions (both zero for an empty mesh).
    glm::vec3 boundsMin() const { return boundsMin_; }
    glm::vec3 boundsMax() const { return boundsMax_; }
    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    /// True when normals and uvs match the positions and every index points at a vertex.
    bool IsValid() const;

    /// The renderer's buffers of this mesh (created and owned by the renderer; null without one).
    const std::shared_ptr<GpuMesh>& gpu() const { return gpu_; }
    void SetGpu(std::shared_ptr<GpuMesh> gpu) const { gpu_ = std::move(gpu); }

private:
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
    unsigned revision_ = 0;
    mutable std::shared_ptr<GpuMesh> gpu_;
};

} // namespace engine::render
