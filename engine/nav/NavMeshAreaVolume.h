#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine::nav {

struct NavMeshGeometry;

/// A box (centred on its object, axis-aligned, `size` in metres) whose floor the next bake gives area
/// `area` (1..15) instead of 0 "Walkable". An agent crosses it only with `1 << area` in its area mask: a
/// doorway the monster may not pass until the door has been opened, say.
class NavMeshAreaVolume : public core::Component {
public:
    NavMeshAreaVolume() = default;
    NavMeshAreaVolume(const NavMeshAreaVolume&) = default;

    glm::vec3 size{1.0f};
    int area = 1;

    /// Appends the boxes of every active, enabled volume of the loaded scenes, in scene order.
    static void CollectScene(NavMeshGeometry& geometry);
};

} // namespace engine::nav
