/*
 * Turns scene geometry into the current Detour mesh and answers path and position queries on it. A
 * scene bake collects geometry, hashes it with the settings into a key, and tries the cache file
 * of that key before baking anew. Both ways end in Take, which raises the generation counter and
 * hands the tile to NavMeshData. The queries find polygons near their points first, then work in
 * the path and corner buffers of the current NavMeshData, so each query overwrites the results of
 * the one before.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/DebugLines.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshAreaVolume.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSource.h"

#include <DetourAlloc.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine::nav {
namespace {

// ReadCache refuses a file that starts with other bytes, so changing these makes every stored bake
// count as missing.
constexpr char kCacheMagic[8] = {'T', 'V', 'X', 'N', 'A', 'V', '0', '1'};

// Written and read as raw memory, 24 bytes in the machine's own byte order, with `size` bytes of
// tile data directly after it. Changing the fields changes the file format.
struct CacheHeader {
    char magic[8];
    std::uint64_t key;
    std::uint32_t size;
    std::uint32_t polygons;
};

struct State {
    NavMeshBuildSettings settings;
    std::filesystem::path cacheDirectory;
    bool fromCache = false;
    unsigned generation = 0;
};

State& S() {
    static State state;
    return state;
}

// Sixteen hex digits, the extension and the terminator take 25 of the 32 characters; key 255 gives
// "00000000000000ff.navmesh".
std::filesystem::path CacheFile(std::uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return NavMesh::cacheDirectory() / name;
}

/// The cached tile for `key`, or nullptr when it is missing or does not match.
unsigned char* ReadCache(std::uint64_t key, int& size) {
    const std::filesystem::path dir = NavMesh::cacheDirectory();
    if (dir.empty()) return nullptr;
    std::ifstream in(CacheFile(key), std::ios::binary);
    if (!in) return nullptr;
    CacheHeader header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return nullptr;
    // The key is checked inside the file too, not just in its name. The size is bounded to 256 MiB
    // before it is used, which limits the allocation and lets it fit an int.
    if (std::memcmp(header.magic, kCacheMagic, sizeof kCacheMagic) != 0 || header.key != key ||
        header.size == 0 || header.size > (256u << 20))
        return nullptr;
    // Memory from Detour's allocator has to go back through dtFree, as on the failed read below.
    auto* data = static_cast<unsigned char*>(dtAlloc(header.size, DT_ALLOC_PERM));
    if (!data) return nullptr;
    // The file must end exactly where the header says: a short read or left-over bytes both count
    // as a cache miss.
    if (!in.read(reinterpret_cast<char*>(data), header.size) || in.peek() != std::char_traits<char>::eof()) {
        dtFree(data);
        return nullptr;
    }
    size = static_cast<int>(header.size);
    return data;
}

// Storing is optional: a failure is logged at most and the caller goes on with the tile it baked.
void WriteCache(std::uint64_t key, const unsigned char* data, int size, int polygons) {
    const std::filesystem::path dir = NavMesh::cacheDirectory();
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = CacheFile(key);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // The enclosing block closes the stream before the rename, so the data is flushed and the
        // file is no longer held open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        CacheHeader header{};
        std::memcpy(header.magic, kCacheMagic, sizeof kCacheMagic);
        header.key = key;
        header.size = static_cast<std::uint32_t>(size);
        header.polygons = static_cast<std::uint32_t>(polygons);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(data), size);
        if (!out) {
            core::Log::Warning("NAV: cannot write the bake cache " + temp.string());
            return;
        }
    }
    // A half-written file never takes the cache's name.
    std::filesystem::rename(temp, file, ec);
    if (ec) core::Log::Warning("NAV: cannot store the bake cache " + file.string() + ": " + ec.message());
}

// The generation rises before Adopt and also when Adopt fails. Agents only compare it for
// equality, so an extra step merely makes them look up their place again.
bool Take(unsigned char* data, int size, bool fromCache) {
    ++S().generation;
    S().fromCache = fromCache;
    return NavMeshData::Adopt(data, size);
}

// Returns 0 both when the query fails and when it succeeds without finding a polygon in the box;
// `onMesh` has meaning only for a non-zero result. `extents` are half sizes, and the vectors are
// passed as three consecutive floats.
dtPolyRef Nearest(NavMeshData& nav, const glm::vec3& point, const glm::vec3& extents,
                  const dtQueryFilter& filter, glm::vec3& onMesh) {
    dtPolyRef ref = 0;
    if (dtStatusFailed(nav.query().findNearestPoly(&point.x, &extents.x, &filter, &ref, &onMesh.x))) return 0;
    return ref;
}

} // namespace

NavMeshBuildSettings& NavMesh::settings() {
    return S().settings;
}

// Bypasses the cache in both directions.
bool NavMesh::Bake(const NavMeshGeometry& geometry) {
    BakedTile tile;
    if (!NavMeshBaker::Bake(geometry, S().settings, tile)) {
        Clear();
        return false;
    }
    return Take(tile.data, tile.size, false);
}

bool NavMesh::LoadOrBake(const NavMeshGeometry& geometry) {
    // The settings are part of the key, so changing one of them leads to another cache file
    // instead of a stale mesh.
    const std::uint64_t key = geometry.Hash(S().settings);
    int size = 0;
    if (unsigned char* cached = ReadCache(key, size)) {
        // A file can pass the header checks and still be refused by Adopt; the fresh bake below
        // then replaces it under the same name.
        if (Take(cached, size, true)) return true;
        core::Log::Warning("NAV: the cached bake was unreadable; baking again");
    }
    BakedTile tile;
    if (!NavMeshBaker::Bake(geometry, S().settings, tile)) {
        Clear();
        return false;
    }
    // Stored before Take passes the buffer on; the tile's data is not touched here afterwards.
    WriteCache(key, tile.data, tile.size, tile.polygons);
    return Take(tile.data, tile.size, false);
}

bool NavMesh::BakeScene() {
    NavMeshGeometry geometry;
    NavMeshSource::CollectScene(geometry);
    NavMeshAreaVolume::CollectScene(geometry);
    if (geometry.empty()) {
        Clear();
        return false;
    }
    return LoadOrBake(geometry);
}

// The generation moves only if there was a mesh to drop, so clearing twice counts once. That test
// has to come before Reset.
void NavMesh::Clear() {
    if (NavMeshData::Current()) ++S().generation;
    NavMeshData::Reset();
    S().fromCache = false;
}

int NavMesh::Install() {
    return core::SceneManager::AddLoadedListener([](int) { BakeScene(); });
}

void NavMesh::SetCacheDirectory(std::filesystem::path directory) {
    S().cacheDirectory = std::move(directory);
}

// An empty result switches caching off: ReadCache and WriteCache both return at once on it.
std::filesystem::path NavMesh::cacheDirectory() {
    if (!S().cacheDirectory.empty()) return S().cacheDirectory;
    const std::string& data = core::Application::dataPath();
    if (data.empty()) return {};
    return std::filesystem::path(data) / "cache" / "navmesh";
}

// The flag alone is not enough, because Take sets it before it is known whether the tile was
// accepted.
bool NavMesh::loadedFromCache() {
    return NavMeshData::Current() && S().fromCache;
}
bool NavMesh::isReady() {
    return NavMeshData::Current() && NavMeshData::Current()->polygonCount > 0;
}
unsigned NavMesh::generation() {
    return S().generation;
}
int NavMesh::polygonCount() {
    return NavMeshData::Current() ? NavMeshData::Current()->polygonCount : 0;
}

// Works in two stages: findPath gives the chain of polygons from start to end, then
// findStraightPath pulls it tight into corner points. The path is reset first, so every early
// return leaves it Invalid and without corners.
bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path) {
    path.status = PathStatus::Invalid;
    path.corners.clear();
    NavMeshData* nav = NavMeshData::Current();
    if (!nav) return false;
    const dtQueryFilter filter = NavMeshData::Filter(areaMask);
    const glm::vec3 extents = NavMeshData::SearchExtents();
    glm::vec3 start, end;
    const dtPolyRef startRef = Nearest(*nav, from, extents, filter, start);
    const dtPolyRef endRef = Nearest(*nav, to, extents, filter, end);
    if (!startRef || !endRef) return false;

    int polys = 0;
    const dtStatus found = nav->query().findPath(startRef, endRef, &start.x, &end.x, &filter, nav->pathPolys,
                                                 &polys, NavMeshData::kMaxPathPolys);
    if (dtStatusFailed(found) || polys == 0) return false;
    // Either sign is enough: Detour reports a partial result, or the chain stops at a polygon
    // other than the goal's.
    const bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || nav->pathPolys[polys - 1] != endRef;
    if (partial) {
        // Walk as near to the goal as the reachable polygons allow.
        glm::vec3 nearest;
        if (dtStatusSucceed(
                nav->query().closestPointOnPoly(nav->pathPolys[polys - 1], &end.x, &nearest.x, nullptr)))
            end = nearest;
    }
    int count = 0;
    if (dtStatusFailed(nav->query().findStraightPath(&start.x, &end.x, nav->pathPolys, polys, nav->corners,
                                                     nullptr, nullptr, &count, NavMeshData::kMaxCorners)) ||
        count == 0)
        return false;
    path.corners.reserve(static_cast<size_t>(count));
    // Corners are packed as x, y, z: corner 2 sits in floats 6, 7 and 8.
    for (size_t i = 0; i < static_cast<size_t>(count); ++i)
        path.corners.emplace_back(nav->corners[3 * i], nav->corners[3 * i + 1], nav->corners[3 * i + 2]);
    path.status = partial ? PathStatus::Partial : PathStatus::Complete;
    return true;
}

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    NavMeshData* nav = NavMeshData::Current();
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!nav || !(maxDistance > 0.0f)) return false;
    const dtQueryFilter filter = NavMeshData::Filter(areaMask);
    const glm::vec3 extents(maxDistance);
    glm::vec3 onMesh;
    if (!Nearest(*nav, point, extents, filter, onMesh)) return false;
    // The search box reaches further at its corners than maxDistance. With 1 m, a point 0.9 m away
    // along both x and z lies in the box but is 1.27 m off, so it is refused here.
    const float distance = glm::distance(point, onMesh);
    if (distance > maxDistance) return false;
    hit.hit = true;
    hit.position = onMesh;
    hit.distance = distance;
    return true;
}

void NavMesh::AppendDebugLines(DebugLines& lines) {
    NavMeshData* nav = NavMeshData::Current();
    if (!nav) return;
    const glm::vec4 color(0.1f, 0.6f, 1.0f, 1.0f);
    const dtNavMesh& mesh = nav->mesh();
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Tile slots that hold no tile have no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            for (int v = 0; v < poly.vertCount; ++v) {
                const float* a = &tile->verts[static_cast<size_t>(poly.verts[v]) * 3];
                // The modulo closes the outline: in a polygon of four vertices the last edge runs
                // from vertex 3 to vertex 0. An edge shared by two polygons is added once for
                // each.
                const float* b = &tile->verts[static_cast<size_t>(poly.verts[(v + 1) % poly.vertCount]) * 3];
                // A little above the floor so that the lines are not hidden in it.
                lines.Add({a[0], a[1] + 0.05f, a[2]}, {b[0], b[1] + 0.05f, b[2]}, color);
            }
        }
    }
}

} // namespace engine::nav
