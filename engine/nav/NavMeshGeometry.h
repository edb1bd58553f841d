#pragma once

#include "engine/nav/NavMeshBuildSettings.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace engine::nav {

/// Triangles (world space, metres) a navigation mesh is baked from.
struct NavMeshGeometry {
    /// Highest area number a box may give (an area mask has one bit per area, 0..15).
    static constexpr int kMaxArea = 15;
    std::vector<glm::vec3> vertices;
    std::vector<int> indices; ///< three per triangle
    /// A box whose walkable surface is baked as area `area` (1..15) instead of 0 "Walkable": a doorway that
    /// an agent may cross only with the area's bit in its area mask.
    struct AreaBox {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
        int area = 1;
    };
    std::vector<AreaBox> areaBoxes;

    bool empty() const { return indices.empty(); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    /// Appends an axis-aligned box (world centre and full size, metres): a floor slab, a step, a wall.
    void AddBox(const glm::vec3& center, const glm::vec3& size,
                const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    /// Appends triangles (indices relative to `vertices`).
    void Add(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices);
    /// A 64-bit key of the triangles, the area boxes and the bake settings: equal keys bake equal meshes.
    std::uint64_t Hash(const NavMeshBuildSettings& settings) const;
};

} // namespace engine::nav
