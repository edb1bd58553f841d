/*
 * Computes surface pictures pixel by pixel from hashed noise, with no image files. Generate calls
 * one colour function per kind at each pixel centre; these mix fixed colours by Fbm, which layers
 * Noise, and some also by Voronoi cells. Both take their lattice values from Hash through Wrap,
 * and no random state is kept, so equal arguments repeat the same pixels. Get puts a process-wide
 * cache in front of Generate.
 */
#include "engine/render/ProceduralTextures.h"

#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine::render {
namespace {

// The products rely on unsigned arithmetic wrapping on overflow. Changing a constant here changes
// the look of the finished textures.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Only 24 bits are kept because a float holds integers of that size exactly. The result covers 0
// to 1, both ends included.
float Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) & 0xffffffu) / static_cast<float>(0xffffff);
}

// The remainder of a negative number is negative in C++, hence the second step: Wrap(-1, 4) is (-1
// + 4) % 4 = 3, and Wrap(4, 4) is 0. The period must be above 0.
std::uint32_t Wrap(int i, int period) {
    return static_cast<std::uint32_t>(((i % period) + period) % period);
}

/// Value noise on a lattice of `period` cells across 0..1, so it tiles.
float Noise(glm::vec2 p, int period, std::uint32_t seed) {
    const glm::vec2 q = p * static_cast<float>(period);
    const int ix = static_cast<int>(std::floor(q.x));
    const int iy = static_cast<int>(std::floor(q.y));
    glm::vec2 f = q - glm::vec2(static_cast<float>(ix), static_cast<float>(iy));
    // Smoothstep has zero slope at 0 and 1, so neighbouring cells join without a crease; 0.25
    // becomes 0.156.
    f = f * f * (3.0f - 2.0f * f);
    const float a = Hash01(Wrap(ix, period), Wrap(iy, period), seed);
    const float b = Hash01(Wrap(ix + 1, period), Wrap(iy, period), seed);
    const float c = Hash01(Wrap(ix, period), Wrap(iy + 1, period), seed);
    const float d = Hash01(Wrap(ix + 1, period), Wrap(iy + 1, period), seed);
    return glm::mix(glm::mix(a, b, f.x), glm::mix(c, d, f.x), f.y);
}

/// Sum of octaves, 0..1.
float Fbm(glm::vec2 p, int period, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float amp = 0.5f;
    float norm = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Octaves double the lattice and halve the weight: period 4 with 3 octaves reads 4, 8 and
        // 16 cells at 0.5, 0.25 and 0.125, and dividing by norm = 0.875 restores 0..1. At least
        // one octave is needed, or norm stays 0.
        sum += amp * Noise(p, period << i, seed + static_cast<std::uint32_t>(i) * 101u);
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

/// Distances to the nearest and second-nearest feature points of a tiling cell grid, and the nearest's cell.
struct Cells {
    float d1;
    float d2;
    std::uint32_t id;
};

Cells Voronoi(glm::vec2 p, int period, std::uint32_t seed) {
    const glm::vec2 q = p * static_cast<float>(period);
    const int ix = static_cast<int>(std::floor(q.x));
    const int iy = static_cast<int>(std::floor(q.y));
    Cells c{1e9f, 1e9f, 0};
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // The hash takes the wrapped cell but the position below uses the unwrapped one, so a
            // cell past the edge repeats its twin on the opposite side and the pattern tiles.
            const std::uint32_t cx = Wrap(ix + dx, period);
            const std::uint32_t cy = Wrap(iy + dy, period);
            const glm::vec2 feature{static_cast<float>(ix + dx) + 0.15f + 0.7f * Hash01(cx, cy, seed),
                                    static_cast<float>(iy + dy) + 0.15f + 0.7f * Hash01(cx, cy, seed + 7u)};
            const float d = glm::distance(q, feature);
            // A new nearest point hands the old one down to second place. d2 - d1 is therefore 0
            // on the border of two cells and grows inwards, which Plaster and Stone use to draw
            // lines.
            if (d < c.d1) {
                c.d2 = c.d1;
                c.d1 = d;
                c.id = Hash(cx, cy, seed + 13u);
            } else if (d < c.d2) {
                c.d2 = d;
            }
        }
    }
    return c;
}

glm::vec3 WoodPlanks(glm::vec2 uv, std::uint32_t seed) {
    constexpr int kPlanks = 4;
    const float row = uv.y * kPlanks;
    const int plank = static_cast<int>(std::floor(row));
    const float across = row - static_cast<float>(plank);
    // Boards end at staggered joints.
    const float offset = Hash01(static_cast<std::uint32_t>(plank), 0, seed);
    // Each plank is shifted by its own offset and holds two boards, with joints at along = 0 and
    // 0.5.
    const float along = std::fmod(uv.x + offset, 1.0f);
    const std::uint32_t board = Hash(static_cast<std::uint32_t>(plank), along < 0.5f ? 0u : 1u, seed);
    const float tone = static_cast<float>(board & 0xff) / 255.0f;
    const float grainNoise = Fbm({uv.x, uv.y}, 4, 4, seed + 3u);
    const float grain = 0.5f + 0.5f * std::sin((across * 9.0f + grainNoise * 6.0f + tone * 3.0f) * 6.2831f);
    const glm::vec3 light{0.46f, 0.31f, 0.18f};
    const glm::vec3 dark{0.24f, 0.14f, 0.07f};
    glm::vec3 c = glm::mix(dark, light, 0.35f + 0.4f * tone) * (0.8f + 0.25f * grain);
    c *= 0.85f + 0.3f * Fbm(uv, 16, 3, seed + 5u);
    const float seamAcross = std::min(across, 1.0f - across);
    // Distance to the closest joint: along = 0.498 gives min(0.498, 0.002) = 0.002, under the
    // 0.004 limit, so the pixel is darkened.
    const float seamAlong = std::min(std::fmod(along, 0.5f), 0.5f - std::fmod(along, 0.5f));
    if (seamAcross < 0.025f || seamAlong < 0.004f) c *= 0.35f;
    return c;
}

glm::vec3 Wallpaper(glm::vec2 uv, std::uint32_t seed) {
    const glm::vec3 base{0.36f, 0.30f, 0.22f};
    const glm::vec3 ink{0.24f, 0.12f, 0.10f};
    // Vertical stripes with a repeating diamond of dots between them.
    const float stripe = std::fmod(uv.x * 8.0f, 1.0f);
    float pattern = (stripe < 0.06f) ? 1.0f : 0.0f;
    const glm::vec2 cell = glm::fract(uv * glm::vec2(8.0f, 8.0f)) - 0.5f;
    // Equal sums of |x| and |y| trace a diamond around the cell centre; the tests below draw its
    // outline and a solid dot in the middle.
    const float diamond = std::abs(cell.x) + std::abs(cell.y);
    if (diamond > 0.18f && diamond < 0.26f && stripe > 0.1f) pattern = std::max(pattern, 0.8f);
    if (diamond < 0.07f) pattern = 1.0f;
    glm::vec3 c = glm::mix(base, ink, pattern * 0.8f);
    // Age: stains and faded patches.
    const float stain = Fbm(uv, 4, 5, seed + 9u);
    c *= 0.75f + 0.35f * stain;
    // Tinting starts at stain 0.6 and reaches its cap of 0.6 at 0.84.
    c = glm::mix(c, glm::vec3(0.30f, 0.26f, 0.16f), std::clamp((stain - 0.6f) * 2.5f, 0.0f, 0.6f));
    return c;
}

glm::vec3 Plaster(glm::vec2 uv, std::uint32_t seed) {
    const float n = Fbm(uv, 8, 5, seed + 21u);
    glm::vec3 c = glm::vec3(0.66f, 0.63f, 0.57f) * (0.82f + 0.3f * n);
    // Thin cracks where the cell edges of a coarse pattern meet.
    const Cells v = Voronoi(uv, 5, seed + 23u);
    // The noise test breaks the cell borders into separate cracks instead of a closed net.
    if (v.d2 - v.d1 < 0.03f && Fbm(uv, 4, 2, seed + 29u) > 0.55f) c *= 0.6f;
    return c;
}

glm::vec3 Stone(glm::vec2 uv, std::uint32_t seed) {
    const Cells v = Voronoi(uv, 6, seed + 31u);
    const float tone = static_cast<float>(v.id & 0xff) / 255.0f;
    glm::vec3 c = glm::mix(glm::vec3(0.30f, 0.29f, 0.27f), glm::vec3(0.48f, 0.46f, 0.42f), tone);
    c *= 0.8f + 0.35f * Fbm(uv, 16, 4, seed + 37u);
    const float edge = v.d2 - v.d1;
    // At edge 0.04 the pixel is half joint colour, half stone; at 0.08 it is all stone, so no step
    // shows.
    if (edge < 0.08f) c = glm::mix(glm::vec3(0.12f, 0.11f, 0.10f), c, edge / 0.08f);
    return c;
}

glm::vec3 Metal(glm::vec2 uv, std::uint32_t seed) {
    // Brushed: noise stretched along u.
    const float brushed = Fbm({uv.x * 0.05f, uv.y}, 32, 3, seed + 41u);
    glm::vec3 c = glm::vec3(0.42f, 0.43f, 0.45f) * (0.8f + 0.35f * brushed);
    c *= 0.9f + 0.15f * Fbm(uv, 4, 3, seed + 43u);
    return c;
}

glm::vec3 Rust(glm::vec2 uv, std::uint32_t seed) {
    glm::vec3 c = Metal(uv, seed);
    const float n = Fbm(uv, 4, 6, seed + 47u);
    // Rust is absent up to n = 0.42, half strength at 0.545 and full from 0.67.
    const float amount = std::clamp((n - 0.42f) * 4.0f, 0.0f, 1.0f);
    const glm::vec3 rust =
        glm::mix(glm::vec3(0.35f, 0.14f, 0.05f), glm::vec3(0.55f, 0.27f, 0.09f), Fbm(uv, 32, 2, seed + 53u));
    return glm::mix(c, rust, amount);
}

} // namespace

std::shared_ptr<Texture> ProceduralTextures::Generate(Kind kind, int size, std::uint32_t seed) {
    const int n = std::clamp(size, 8, 2048);
    auto texture = std::make_shared<Texture>(n, n);
    auto& px = texture->mutablePixels();
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const glm::vec2 uv{(static_cast<float>(x) + 0.5f) / static_cast<float>(n),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(n)};
            glm::vec3 c(0.0f);
            switch (kind) {
            case Kind::WoodPlanks:
                c = WoodPlanks(uv, seed);
                break;
            case Kind::Wallpaper:
                c = Wallpaper(uv, seed);
                break;
            case Kind::Plaster:
                c = Plaster(uv, seed);
                break;
            case Kind::Stone:
                c = Stone(uv, seed);
                break;
            case Kind::Metal:
                c = Metal(uv, seed);
                break;
            case Kind::Rust:
                c = Rust(uv, seed);
                break;
            }
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(n) + static_cast<size_t>(x)) * 4;
            // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128.
            for (int k = 0; k < 3; ++k)
                px[i + static_cast<size_t>(k)] =
                    static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            px[i + 3] = 255;
        }
    }
    texture->Apply();
    return texture;
}

// The key holds the size before clamping, so 4 and 8 give two textures with equal pixels. Entries
// are kept for the rest of the process, and a change made through one holder shows for the others.
// No lock guards the map, so calls must not overlap.
std::shared_ptr<Texture> ProceduralTextures::Get(Kind kind, int size, std::uint32_t seed) {
    static std::map<std::tuple<int, int, std::uint32_t>, std::shared_ptr<Texture>> cache;
    auto& slot = cache[{static_cast<int>(kind), size, seed}];
    if (!slot) slot = Generate(kind, size, seed);
    return slot;
}

} // namespace engine::render
