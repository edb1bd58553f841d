#pragma once

#include <glm/glm.hpp>

namespace engine::nav {

/// The result of a navigation mesh sample.
struct NavMeshHit {
    bool hit = false;
    glm::vec3 position{0.0f}; ///< nearest point on the navigation mesh (world, metres)
    float distance = 0.0f;    ///< from the sampled point (metres)
};

} // namespace engine::nav
