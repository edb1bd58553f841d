#pragma once

#include "engine/nav/NavMeshBuildSettings.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace engine::nav {

/// Triangles (world space, metres) a navigation mesh is baked from.
struct NavMeshGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices; ///< three per triangle

    bool empty() const { return indices.empty(); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    /// Appends an axis-aligned box (world centre and full size, metres): a floor slab, a step, a wall.
    void AddBox(const glm::vec3& center, const glm::vec3& size,
                const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    /// Appends triangles (indices relative to `vertices`).
    void Add(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices);
    /// A 64-bit key of the triangles and the bake settings: equal keys bake equal meshes.
    std::uint64_t Hash(const NavMeshBuildSettings& settings) const;
};

} // namespace engine::nav
