/*
 * Turns level triangles into one Detour tile in a single run through Recast. The triangles are
 * voxelised into a heightfield, which is filtered, compacted and shrunk by the agent's radius,
 * then cut into regions, contours, polygons and a height detail mesh that Detour packs into one
 * block. Each stage reads what earlier ones left, so their order matters. A stage that fails logs
 * its name and ends the bake with false.
 */
#include "engine/nav/NavMeshBaker.h"

#include "engine/core/Log.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine::nav {
namespace {

/// Recast's progress and errors go to our log.
class BakeContext : public rcContext {
public:
    BakeContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Progress messages are dropped; the other categories, errors included, are logged as
        // warnings.
        if (category == RC_LOG_PROGRESS) return;
        core::Log::Warning("NAV: bake: " + std::string(msg, static_cast<size_t>(std::max(0, len))));
    }
};

// Ties each Recast object to its own free function, so every early return in Bake releases the
// stages built so far.
template <class T, void (*Free)(T*)> struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

bool Fail(const char* what) {
    core::Log::Warning(std::string("NAV: bake failed: ") + what);
    return false;
}

} // namespace

bool NavMeshBaker::Bake(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s, BakedTile& out) {
    // The tile is filled in only by the last step, so a failed bake leaves `out` empty. A tile
    // already held here is overwritten without being freed.
    out = {};
    if (geometry.empty()) return Fail("no geometry");
    BakeContext ctx;
    const auto* verts = &geometry.vertices[0].x;
    const int nv = static_cast<int>(geometry.vertices.size());
    const int nt = geometry.triangleCount();

    // Floors wound either way are floors: face every triangle up so that Recast judges it by its slope.
    std::vector<int> tris(geometry.indices);
    for (size_t t = 0; t < tris.size(); t += 3) {
        const glm::vec3& a = geometry.vertices[static_cast<size_t>(tris[t])];
        const glm::vec3& b = geometry.vertices[static_cast<size_t>(tris[t + 1])];
        const glm::vec3& c = geometry.vertices[static_cast<size_t>(tris[t + 2])];
        // With a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product's y is -1, so b and c swap
        // and the normal points up. Vertical walls give 0 and stay as they are.
        if (glm::cross(b - a, c - a).y < 0.0f) std::swap(tris[t + 1], tris[t + 2]);
    }

    rcConfig cfg{};
    // The lower bounds keep the divisions below away from zero.
    cfg.cs = std::max(0.01f, s.cellSize);
    cfg.ch = std::max(0.01f, s.cellHeight);
    cfg.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 89.9f);
    // Recast wants these limits in whole voxels, rounded to the cautious side: headroom and radius
    // up, climb down. A 0.35 m radius on 0.1 m cells becomes 4 cells; a 0.42 m climb on 0.05 m
    // cells becomes 8.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    // Square metres become a cell count: 4 square metres on 0.1 m cells is about 400.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    // A step under 0.9 of a cell becomes 0, which turns Recast's extra height sampling off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f * cfg.cs ? 0.0f : s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailMaxError;
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return Fail("flat or empty bounds");
    // Multiplied as long long because the product could overflow an int. The limit of 16 million
    // cells is a 400 m square at 0.1 m.
    if (static_cast<long long>(cfg.width) * cfg.height > 4000LL * 4000LL)
        return Fail("level too large for the cell size");

    Heightfield solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("heightfield");
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        return Fail("rasterise");
    // This filter makes low steps next to walkable floor walkable, so it must run before the ledge
    // filter; afterwards it could bring back spans that one had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return Fail("compact heightfield");
    solid.reset();
    // Shrinking the floor by the radius lets later path searches treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail("erode");
    // Area boxes before the regions, so that no region (and no polygon) straddles an area's edge.
    for (const NavMeshGeometry::AreaBox& b : geometry.areaBoxes) {
        // Area 0 means unwalkable to Recast at this stage and would cut a hole in the floor; above
        // 15 there is no bit left in the 16-bit flags. Where boxes overlap, the later one wins.
        if (b.area < 1 || b.area > NavMeshGeometry::kMaxArea) continue;
        const float lo[3] = {b.min.x, b.min.y, b.min.z};
        const float hi[3] = {b.max.x, b.max.y, b.max.z};
        rcMarkBoxArea(&ctx, lo, hi, static_cast<unsigned char>(b.area), *chf);
    }
    if (!rcBuildDistanceField(&ctx, *chf)) return Fail("distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions");

    ContourSet cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return Fail("contours");
    if (cset->nconts == 0) return Fail("nothing walkable");
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return Fail("polygons");
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return Fail("detail mesh");
    if (pmesh->npolys == 0) return Fail("nothing walkable");
    // Detour tiles index vertices with 16 bits.
    if (pmesh->nverts >= 0xffff) return Fail("too many vertices for one tile");

    // Recast's walkable polygons are area 0 "Walkable"; those of an area box keep its number. A polygon's
    // flag is its area's bit of an area mask.
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Plain floor arrives with Recast's own walkable value, 63, which is outside 1..15 and so
        // becomes area 0 with flag 1. Area 3 stays 3 and gets flag 8.
        const int area = pmesh->areas[i] >= 1 && pmesh->areas[i] <= NavMeshGeometry::kMaxArea ? pmesh->areas[i] : 0;
        pmesh->areas[i] = static_cast<unsigned char>(area);
        pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }
    // The parameters only point into pmesh and dmesh, which must live until dtCreateNavMeshData
    // has copied them into the tile.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these in metres, not in the voxel counts used above.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return Fail("detour tile");
    out.polygons = pmesh->npolys;
    return true;
}

} // namespace engine::nav
