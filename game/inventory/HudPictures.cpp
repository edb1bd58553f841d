/*
 * Draws the HUD's shapes from formulas instead of image files. Each public method builds a text
 * key from its arguments and passes it to Cached with a shade function; Cached runs Draw only for
 * a key it has not seen, and Draw samples the function over the whole square. Later calls with the
 * same key get the same texture object, so the key has to name every argument that changes the
 * picture.
 */
#include "game/inventory/HudPictures.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace scripts::objects {

namespace {

/// Fills a texture from a coverage function of the point (x right, y up, both -1..1 over the picture),
/// sampled 4 x 4 times a pixel for smooth edges.
std::shared_ptr<engine::render::Texture> Draw(int size, const std::function<glm::vec4(glm::vec2)>& shade) {
    auto texture = std::make_shared<engine::render::Texture>(size, size);
    std::vector<std::uint8_t>& px = texture->mutablePixels();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875
                    // of the pixel. With size 64, the first sample of pixel 0 is 0.125 / 64 * 2 -
                    // 1, about -0.996.
                    const glm::vec2 p{
                        (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f) / size * 2.0f - 1.0f,
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f) / size * 2.0f -
                            1.0f};
                    const glm::vec4 c = shade(p);
                    // Colour is weighted by its alpha so that clear samples, which are black, do
                    // not darken the edges. With 8 of 16 samples opaque, the colour stays pure and
                    // the alpha becomes 8 / 16 = 0.5.
                    sum += glm::vec4(glm::vec3(c) * c.w, c.w);
                }
            // A pixel with no coverage has no weight to divide by, so it takes black.
            const glm::vec3 rgb = sum.w > 0.0f ? glm::vec3(sum) / sum.w : glm::vec3(0.0f);
            const size_t at = (static_cast<size_t>(y) * size + x) * 4; // rows bottom-up, y up: the same order
            // The clamp matters because a shade may return more than 1, as the brightened ring of
            // Disc can, and the byte would not hold it.
            px[at + 0] = static_cast<std::uint8_t>(std::lround(std::clamp(rgb.x, 0.0f, 1.0f) * 255.0f));
            px[at + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(rgb.y, 0.0f, 1.0f) * 255.0f));
            px[at + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(rgb.z, 0.0f, 1.0f) * 255.0f));
            px[at + 3] =
                static_cast<std::uint8_t>(std::lround(std::clamp(sum.w / 16.0f, 0.0f, 1.0f) * 255.0f));
        }
    texture->wrapMode = engine::render::WrapMode::Clamp;
    texture->filterMode = engine::render::FilterMode::Bilinear;
    texture->Apply();
    return texture;
}

/// Each picture is drawn once per run and shared; nothing writes to them after.
std::shared_ptr<engine::render::Texture> Cached(const std::string& key, int size,
                                                const std::function<glm::vec4(glm::vec2)>& shade) {
    static std::map<std::string, std::shared_ptr<engine::render::Texture>> drawn;
    // A new key yields a null pointer, which marks the picture as not yet drawn. The static map
    // keeps its share of each texture until the program ends.
    auto& picture = drawn[key];
    if (!picture) picture = Draw(size, shade);
    return picture;
}

/// Whether `p` lies in the rounded rectangle from `lo` to `hi` with corner radius `r`.
bool InRoundedRect(glm::vec2 p, glm::vec2 lo, glm::vec2 hi, float r) {
    // The point is clamped to the rectangle shrunk by r, and the distance to that inner rectangle
    // rounds the corners. The radius must not exceed half the shorter side, or the clamp's bounds
    // cross.
    const glm::vec2 q = glm::clamp(p, lo + r, hi - r);
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && glm::distance(p, q) <= r;
}

/// Whether `p` lies within `r` of the segment from `a` to `b` (a finger).
bool InCapsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 ab = b - a;
    // Clamping t to the segment gives the capsule its round ends. The two end points must differ,
    // since their squared distance is the divisor.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + t * ab) <= r;
}

} // namespace

std::shared_ptr<engine::render::Texture> HudPictures::Disc(int size, glm::vec4 colour, float ring) {
    const std::string key = "disc " + std::to_string(size) + " " + std::to_string(colour.x) + " " +
                            std::to_string(colour.y) + " " + std::to_string(colour.z) + " " +
                            std::to_string(colour.w) + " " + std::to_string(ring);
    return Cached(key, size, [colour, ring](glm::vec2 p) {
        const float d = glm::length(p);
        // Stopping short of 1 leaves a thin clear border, so the smoothed edge is not cut off by
        // the picture's side.
        if (d > 0.98f) return glm::vec4(0.0f);
        const bool onRing = ring > 0.0f && d > ring && d < ring + 0.05f;
        // The plate darkens outwards, to about 66% of its colour at d = 0.98, while the ring is
        // brightened.
        const glm::vec3 rgb = onRing ? glm::vec3(colour) * 1.8f : glm::vec3(colour) * (1.0f - 0.35f * d);
        // The ring is also more opaque: an alpha of 0.55 becomes 0.88, and 0.9 would become 1.44
        // and is held at 1.
        return glm::vec4(rgb, onRing ? std::min(1.0f, colour.w * 1.6f) : colour.w);
    });
}

std::shared_ptr<engine::render::Texture> HudPictures::Chevron(int size, glm::vec4 colour) {
    const std::string key = "chevron " + std::to_string(size) + " " + std::to_string(colour.x) + " " +
                            std::to_string(colour.y) + " " + std::to_string(colour.z) + " " +
                            std::to_string(colour.w);
    return Cached(key, size, [colour](glm::vec2 p) {
        // Both strokes end at the same tip, (0.3, 0), so they join without a gap.
        const bool arrow = InCapsule(p, {-0.3f, 0.55f}, {0.3f, 0.0f}, 0.13f) ||
                           InCapsule(p, {-0.3f, -0.55f}, {0.3f, 0.0f}, 0.13f);
        return arrow ? colour : glm::vec4(0.0f);
    });
}

std::shared_ptr<engine::render::Texture> HudPictures::Hand(int size, glm::vec4 colour) {
    const std::string key = "hand " + std::to_string(size) + " " + std::to_string(colour.x) + " " +
                            std::to_string(colour.y) + " " + std::to_string(colour.z) + " " +
                            std::to_string(colour.w);
    return Cached(key, size, [colour](glm::vec2 p) {
        const float r = 0.11f;
        const bool palm = InRoundedRect(p, {-0.42f, -0.75f}, {0.38f, 0.1f}, 0.18f);
        // Each finger starts inside the palm, so the union of the shapes has no seams.
        const bool fingers = InCapsule(p, {-0.3f, 0.0f}, {-0.33f, 0.55f}, r) ||
                             InCapsule(p, {-0.08f, 0.05f}, {-0.08f, 0.78f}, r) ||
                             InCapsule(p, {0.14f, 0.05f}, {0.16f, 0.72f}, r) ||
                             InCapsule(p, {0.3f, 0.0f}, {0.38f, 0.5f}, r * 0.9f);
        const bool thumb = InCapsule(p, {-0.35f, -0.4f}, {-0.72f, -0.02f}, r * 1.05f);
        return palm || fingers || thumb ? colour : glm::vec4(0.0f);
    });
}

} // namespace scripts::objects
