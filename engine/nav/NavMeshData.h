#pragma once

// Private to engine/nav: the Detour mesh and query behind NavMesh and NavMeshAgent.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/glm.hpp>

#include <memory>

namespace engine::nav {

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct DetourQueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

/// The current Detour mesh with its query object.
class NavMeshData {
public:
    static constexpr int kMaxPathPolys = 512;
    static constexpr int kMaxCorners = 256;
    static constexpr int kMaxSearchNodes = 4096;

    /// The current mesh, or nullptr when there is none.
    static NavMeshData* Current();
    /// Takes `data` (allocated with dtAlloc; freed by the mesh) as the current single-tile mesh. False when
    /// Detour refuses it; the current mesh is then cleared.
    static bool Adopt(unsigned char* data, int size);
    static void Reset();

    dtNavMesh& mesh() { return *mesh_; }
    dtNavMeshQuery& query() { return *query_; }
    static dtQueryFilter Filter(int areaMask);
    /// Half extents of the box ends of a path are looked for in (metres).
    static glm::vec3 SearchExtents() { return {1.0f, 2.0f, 1.0f}; }

    dtPolyRef pathPolys[kMaxPathPolys];
    float corners[kMaxCorners * 3];
    int polygonCount = 0;

private:
    std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query_;
};

} // namespace engine::nav
