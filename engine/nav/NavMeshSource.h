#pragma once

#include "engine/core/Component.h"

namespace engine::nav {

struct NavMeshGeometry;

/// Marks level geometry as navigation-static: when a scene loads, the enabled solid colliders on this
/// object (and, with `includeChildren`, on its active descendants) are baked into the navigation mesh.
/// Put it on the root of the floors, stairs and walls; leave doors and props without it.
class NavMeshSource : public core::Component {
public:
    NavMeshSource() = default;
    NavMeshSource(const NavMeshSource&) = default;

    bool includeChildren = true;

    /// Appends this source's triangles in world space.
    void AppendGeometry(NavMeshGeometry& geometry) const;
    /// Appends the triangles of every active, enabled source of the loaded scenes, in scene order.
    static void CollectScene(NavMeshGeometry& geometry);
};

} // namespace engine::nav
