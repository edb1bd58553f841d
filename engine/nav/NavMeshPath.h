#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine::nav {

/// Whether a path reaches its goal.
enum class PathStatus { Complete, Partial, Invalid };

/// A computed walking path: its status and the corners from start to end (world positions, metres).
struct NavMeshPath {
    PathStatus status = PathStatus::Invalid;
    std::vector<glm::vec3> corners;

    void Clear() {
        status = PathStatus::Invalid;
        corners.clear();
    }
};

} // namespace engine::nav
