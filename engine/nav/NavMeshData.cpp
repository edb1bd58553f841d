/*
 * Owns the one current navigation mesh and its query object. Adopt replaces both and Reset drops
 * them, so a pointer from Current must not be kept across either call.
 */
#include "engine/nav/NavMeshData.h"

#include "engine/core/Log.h"

#include <DetourAlloc.h>

namespace engine::nav {
namespace {

std::unique_ptr<NavMeshData>& Slot() {
    static std::unique_ptr<NavMeshData> current;
    return current;
}

} // namespace

NavMeshData* NavMeshData::Current() {
    return Slot().get();
}

bool NavMeshData::Adopt(unsigned char* data, int size) {
    Slot().reset();
    auto fresh = std::make_unique<NavMeshData>();
    fresh->mesh_.reset(dtAllocNavMesh());
    fresh->query_.reset(dtAllocNavMeshQuery());
    if (!fresh->mesh_ || !fresh->query_) {
        // No mesh has taken the data yet, so it must be freed here.
        dtFree(data);
        return false;
    }
    if (dtStatusFailed(fresh->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        core::Log::Warning("NAV: the baked tile was refused");
        return false;
    }
    // From here the mesh owns the data, and destroying `fresh` frees it.
    if (dtStatusFailed(fresh->query_->init(fresh->mesh_.get(), kMaxSearchNodes))) return false;
    const dtNavMesh& mesh = *fresh->mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header)
            fresh->polygonCount += tile->header->polyCount;
    Slot() = std::move(fresh);
    return true;
}

void NavMeshData::Reset() {
    Slot().reset();
}

dtQueryFilter NavMeshData::Filter(int areaMask) {
    dtQueryFilter filter;
    // Bit n admits area n: mask 5 allows areas 0 and 2, and -1 allows all sixteen.
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    return filter;
}

} // namespace engine::nav
