/*
 * Gathers triangles from boxes and index lists into one shared vertex and index list, and computes
 * a key over that list, the area boxes and the bake settings.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <array>
#include <cstring>

namespace engine::nav {
namespace {

/// Bumped whenever the baker changes what it makes of the same input.
constexpr std::uint64_t kBakeFormat = 2;

// Each byte is xored in before the multiply, so the order of the bytes changes the result.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
};

} // namespace

void NavMeshGeometry::AddBox(const glm::vec3& center, const glm::vec3& size, const glm::quat& rotation) {
    const glm::vec3 h = size * 0.5f;
    const int base = static_cast<int>(vertices.size());
    // Bits 0, 1 and 2 of i choose the positive side in x, y and z: corner 5 is (+x, -y, +z).
    for (int i = 0; i < 8; ++i)
        vertices.push_back(center +
                           rotation * glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    static constexpr std::array<int, 36> kFaces = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    for (int f : kFaces)
        indices.push_back(base + f);
}

void NavMeshGeometry::Add(const std::vector<glm::vec3>& v, const std::vector<int>& idx) {
    // Taken before the insert: with 8 vertices present, incoming index 2 becomes 10.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), v.begin(), v.end());
    for (int i : idx)
        indices.push_back(base + i);
}

std::uint64_t NavMeshGeometry::Hash(const NavMeshBuildSettings& settings) const {
    Fnv f;
    f.Bytes(&kBakeFormat, sizeof kBakeFormat);
    // Hashing the raw bytes relies on the settings being all floats, with no padding between them.
    f.Bytes(&settings, sizeof settings);
    // Bytes leaves no mark between calls, so the counts fix where vertices end and indices begin.
    const std::uint64_t counts[2] = {vertices.size(), indices.size()};
    f.Bytes(counts, sizeof counts);
    if (!vertices.empty()) f.Bytes(vertices.data(), vertices.size() * sizeof(glm::vec3));
    if (!indices.empty()) f.Bytes(indices.data(), indices.size() * sizeof(int));
    for (const AreaBox& b : areaBoxes) {
        f.Bytes(&b.min, sizeof b.min);
        f.Bytes(&b.max, sizeof b.max);
        f.Bytes(&b.area, sizeof b.area);
    }
    return f.h;
}

} // namespace engine::nav
