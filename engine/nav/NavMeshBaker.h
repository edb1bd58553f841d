#pragma once

// Private to engine/nav: the Recast bake.

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine::nav {

/// Detour tile data baked from triangles, owned by the caller (free with dtFree unless handed to Detour).
struct BakedTile {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
};

/// Voxelises level triangles and builds one navigation tile of walkable polygons with Recast.
class NavMeshBaker {
public:
    /// False (with a log line) when the geometry holds nothing walkable for the agent.
    static bool Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, BakedTile& out);
};

} // namespace engine::nav
