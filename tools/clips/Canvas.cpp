/*
 * Draws soft-edged shapes into a float RGB buffer and converts it to texture bytes at the end.
 * Shapes hand Shade a bounding box and a function for the signed distance to their edge, negative
 * inside; Shade turns that into coverage per pixel and Blend mixes the colour in. Glow and
 * Vignette skip this path and add to or scale the stored pixels directly. Each call works on what
 * earlier calls left, so the drawing order shapes the picture, and channels may pass 1 until
 * CopyTo clamps them.
 */
#include "tools/clips/Canvas.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace tools::clips {
namespace {

/// How much of a pixel a shape covers when its centre is `distance` pixels outside the edge.
float Coverage(float distance) {
    // Half a pixel inside gives 1, the edge itself 0.5 and half a pixel outside 0; a distance of
    // 0.25 gives 0.25.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

struct Glyph {
    char c;
    // Top row first, with '#' for a dot. Text reads five columns from each row, so a shorter
    // string would be read past its end.
    std::array<const char*, 7> rows;
};

constexpr Glyph kGlyphs[] = {
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
};

} // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {
    // Both sizes must be positive. The pixels start black, since Rgb defaults its channels to 0.
    assert(width > 0 && height > 0);
}

void Canvas::Clear(Rgb colour) {
    std::fill(pixels_.begin(), pixels_.end(), colour);
}

// Has no bounds check and relies on Shade having clipped x and y. Moves each channel part of the
// way to the colour: from 0.2 towards 1.0 with amount 0.5 gives 0.6.
void Canvas::Blend(int x, int y, Rgb colour, float amount) {
    Rgb& p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    p.r += (colour.r - p.r) * amount;
    p.g += (colour.g - p.g) * amount;
    p.b += (colour.b - p.b) * amount;
}

// `distance` takes a pixel centre and returns how many pixels it lies outside the edge. The box
// must enclose the whole shape, as nothing beyond its margin is visited.
template <typename Distance>
void Canvas::Shade(float x0, float y0, float x1, float y1, Rgb colour, float alpha, Distance distance) {
    if (alpha <= 0.0f) return;
    // The box grows by a pixel so the soft edge is not cut off, then is clipped to the canvas. A
    // shape wholly outside leaves an empty range and draws nothing.
    const int left = std::max(0, static_cast<int>(std::floor(x0 - 1.0f)));
    const int top = std::max(0, static_cast<int>(std::floor(y0 - 1.0f)));
    const int right = std::min(width_ - 1, static_cast<int>(std::ceil(x1 + 1.0f)));
    const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(y1 + 1.0f)));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const float cover =
                Coverage(distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            // Alpha is capped at 1 so that blending cannot overshoot the target colour.
            if (cover > 0.0f) Blend(x, y, colour, cover * std::min(alpha, 1.0f));
        }
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, Rgb colour, float alpha, float radius) {
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;
    // Half sizes of an inner box shrunk by the radius; subtracting the radius from the distance
    // later grows it back with round corners. A 20 by 10 box with radius 3 has hx = 7 and hy = 2,
    // and its sharp corner lies sqrt(18) - 3, about 1.24 pixels, outside.
    const float hx = (x1 - x0) * 0.5f - radius;
    const float hy = (y1 - y0) * 0.5f - radius;
    Shade(x0, y0, x1, y1, colour, alpha, [=](float x, float y) {
        const float dx = std::abs(x - cx) - hx;
        const float dy = std::abs(y - cy) - hy;
        // At most one of the first two terms is nonzero: the first measures outside the inner box,
        // the second is negative within it.
        return Length(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - radius;
    });
}

void Canvas::FillCircle(Point centre, float radius, Rgb colour, float alpha) {
    Shade(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, colour, alpha,
          [=](float x, float y) { return Length(x - centre.x, y - centre.y) - radius; });
}

void Canvas::Ring(Point centre, float radius, float thickness, Rgb colour, float alpha) {
    const float outer = radius + thickness * 0.5f;
    Shade(centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer, colour, alpha,
          [=](float x, float y) {
              // Distance from the middle of the band less half its thickness. Radius 10 and
              // thickness 4 cover 8 to 12, so a point 11 from the centre gives -1.
              return std::abs(Length(x - centre.x, y - centre.y) - radius) - thickness * 0.5f;
          });
}

void Canvas::Line(Point from, Point to, float width, Rgb colour, float alpha) {
    const float half = width * 0.5f;
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // The floor avoids dividing by zero when both ends coincide; the stroke then becomes a round
    // dot.
    const float lengthSquared = std::max(dx * dx + dy * dy, 1e-6f);
    Shade(std::min(from.x, to.x) - half, std::min(from.y, to.y) - half, std::max(from.x, to.x) + half,
          std::max(from.y, to.y) + half, colour, alpha, [=](float x, float y) {
              // Position of the nearest point along the segment, from 0 to 1. Clamping makes
              // pixels beyond an end measure to that end, which rounds it.
              const float along =
                  std::clamp(((x - from.x) * dx + (y - from.y) * dy) / lengthSquared, 0.0f, 1.0f);
              return Length(x - from.x - dx * along, y - from.y - dy * along) - half;
          });
}

void Canvas::FillPolygon(std::span<const Point> corners, Rgb colour, float alpha) {
    assert(corners.size() >= 3);
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    float area = 0.0f;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point a = corners[i];
        const Point b = corners[(i + 1) % corners.size()];
        // Sums to twice the signed area; only its sign is used, to tell the winding.
        area += a.x * b.y - b.x * a.y;
        x0 = std::min(x0, a.x);
        y0 = std::min(y0, a.y);
        x1 = std::max(x1, a.x);
        y1 = std::max(y1, a.y);
    }
    // Flips the edge distances so that outside is positive for either winding. The corners (0,0),
    // (1,0), (1,1), (0,1) sum to 2, giving +1, and (0.5, -1) then lies 1 outside the first edge.
    const float winding = area > 0.0f ? 1.0f : -1.0f;
    Shade(x0, y0, x1, y1, colour, alpha, [&](float x, float y) {
        // Distance outside the furthest edge line: exact along edges, which is all the soft edge needs.
        float outside = -1e9f;
        for (size_t i = 0; i < corners.size(); ++i) {
            const Point a = corners[i];
            const Point b = corners[(i + 1) % corners.size()];
            const float ex = b.x - a.x;
            const float ey = b.y - a.y;
            const float length = std::max(Length(ex, ey), 1e-6f);
            // Taking the largest distance keeps only points inside every edge line, which is why
            // the polygon must be convex.
            outside = std::max(outside, winding * ((x - a.x) * ey - (y - a.y) * ex) / length);
        }
        return outside;
    });
}

void Canvas::Glow(Point centre, float radius, Rgb colour, float alpha) {
    const int left = std::max(0, static_cast<int>(centre.x - radius));
    const int top = std::max(0, static_cast<int>(centre.y - radius));
    const int right = std::min(width_ - 1, static_cast<int>(centre.x + radius));
    const int bottom = std::min(height_ - 1, static_cast<int>(centre.y + radius));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const float d =
                Length(static_cast<float>(x) + 0.5f - centre.x, static_cast<float>(y) + 0.5f - centre.y);
            const float falloff = std::max(0.0f, 1.0f - d / radius);
            if (falloff <= 0.0f) continue;
            // Squaring makes the light fade faster away from the centre: at half the radius with
            // alpha 0.8, 0.8 * 0.25 = 0.2 of the colour is added.
            const float amount = alpha * falloff * falloff;
            Rgb& p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
            p.r += colour.r * amount;
            p.g += colour.g * amount;
            p.b += colour.b * amount;
        }
}

void Canvas::Text(float x, float y, float scale, std::string_view text, Rgb colour, float alpha) {
    // Dots on whole pixels meet without a soft seam between them.
    x = std::round(x);
    y = std::round(y);
    // Whole dots of at least one pixel: 2.4 draws at 2, and 0.3 at 1.
    scale = std::max(1.0f, std::round(scale));
    for (const char c : text) {
        for (const Glyph& glyph : kGlyphs) {
            if (glyph.c != c) continue;
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 5; ++column)
                    if (glyph.rows[static_cast<size_t>(row)][column] == '#') {
                        const float px = x + static_cast<float>(column) * scale;
                        const float py = y + static_cast<float>(row) * scale;
                        FillRect(px, py, px + scale, py + scale, colour, alpha);
                    }
        }
        // Five columns plus one empty one. Characters without a glyph, such as the space, advance
        // by the same amount.
        x += 6.0f * scale;
    }
}

float Canvas::TextWidth(std::string_view text, float scale) {
    // The gap after the last character is not counted: "KEY" at scale 2 is (18 - 1) * 2 = 34. The
    // scale is not rounded here, so the result matches Text for whole scales from 1 up.
    return text.empty() ? 0.0f : (6.0f * static_cast<float>(text.size()) - 1.0f) * scale;
}

void Canvas::Vignette(float strength) {
    const float cx = static_cast<float>(width_) * 0.5f;
    const float cy = static_cast<float>(height_) * 0.5f;
    const float reach = Length(cx, cy);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float d =
                Length(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) / reach;
            // `d` runs from 0 at the middle to nearly 1 in the corners. Strength 0.4 halfway out
            // keeps 1 - 0.4 * 0.25 = 0.9; a strength above 1 could turn corner pixels negative.
            const float keep = 1.0f - strength * d * d;
            Rgb& p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
            p.r *= keep;
            p.g *= keep;
            p.b *= keep;
        }
}

void Canvas::CopyTo(engine::render::Texture& target) const {
    assert(target.width() == width_ && target.height() == height_);
    auto& out = target.mutablePixels();
    const auto Byte = [](float v) {
        // Clamped before scaling because Glow can push a channel past 1, which would not fit a
        // byte. 0.5 becomes 127.5 and rounds to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < height_; ++y) {
        // Texture rows are bottom-up; the canvas is drawn top-down.
        const size_t from = static_cast<size_t>(y) * static_cast<size_t>(width_);
        // Counted in bytes, four per pixel, unlike `from`, which counts pixels. With height 360,
        // canvas row 0 lands in texture row 359.
        const size_t to = static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) * 4;
        for (int x = 0; x < width_; ++x) {
            const Rgb& p = pixels_[from + static_cast<size_t>(x)];
            const size_t at = to + static_cast<size_t>(x) * 4;
            out[at + 0] = Byte(p.r);
            out[at + 1] = Byte(p.g);
            out[at + 2] = Byte(p.b);
            out[at + 3] = 255;
        }
    }
}

} // namespace tools::clips
