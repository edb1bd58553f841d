#pragma once

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::nav {

class DebugLines;
struct NavMeshGeometry;

/// The walkable surface of the loaded scene and the path queries on it. One mesh per process; it is baked
/// when a scene loads (see Install) from the scene's NavMeshSource geometry, or loaded from the bake cache
/// when the same geometry was baked before with the same settings. Main thread only.
class NavMesh {
public:
    /// Every area: 0 "Walkable" and the areas 1..15 of NavMeshAreaVolume boxes.
    static constexpr int kAllAreas = -1;

    /// Settings of the next bake.
    static NavMeshBuildSettings& settings();

    /// Bakes a mesh from `geometry` with `settings()` and makes it current. False (with a log line) when
    /// nothing walkable came out; the old mesh is dropped then.
    static bool Bake(const NavMeshGeometry& geometry);
    /// Loads the bake of `geometry` from the cache directory when it is there and valid, else bakes and
    /// stores it. False when nothing walkable came out.
    static bool LoadOrBake(const NavMeshGeometry& geometry);
    /// Collects the loaded scenes' NavMeshSource geometry and runs LoadOrBake; with no source the mesh is
    /// cleared and false returned.
    static bool BakeScene();
    /// Forgets the current mesh.
    static void Clear();
    /// Bakes (or loads) after every scene load. Returns the scene-loaded listener id.
    static int Install();

    /// Where baked meshes are cached; empty: "<data path>/cache/navmesh", or no caching without a data path.
    static void SetCacheDirectory(std::filesystem::path directory);
    static std::filesystem::path cacheDirectory();
    /// True when the current mesh came from the cache.
    static bool loadedFromCache();
    /// True while there is a mesh with at least one polygon.
    static bool isReady();
    /// Incremented whenever the mesh changes; agents re-find their place when it does.
    static unsigned generation();
    /// Number of walkable polygons of the current mesh.
    static int polygonCount();

    /// Finds a walking path from `from` to `to` (both within 1 m across and 2 m up or down of the mesh)
    /// over areas in `areaMask`. Fills `path`: Complete when it reaches `to`, Partial when it ends at the
    /// reachable point nearest to it, Invalid when either end is off the mesh. Returns true for Complete
    /// and Partial paths.
    static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path);
    /// Nearest point of the mesh within `maxDistance` metres of `point`; false (hit.hit false) if none.
    static bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit,
                               int areaMask = kAllAreas);

    /// Adds the polygon outlines of the mesh to `lines` (for drawing in development runs).
    static void AppendDebugLines(DebugLines& lines);
};

} // namespace engine::nav
