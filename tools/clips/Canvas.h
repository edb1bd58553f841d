#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine::render {
class Texture;
}

namespace tools::clips {

/// A colour with channels 0..1.
struct Rgb {
    float r = 0.0f, g = 0.0f, b = 0.0f;
};

/// A point on the canvas in pixels, y down from the top row.
struct Point {
    float x = 0.0f, y = 0.0f;
};

/// A small CPU rasteriser for the tutorial clips: filled shapes with a one-pixel soft edge, blended over
/// what is there. Pure float arithmetic in a fixed order, so the same calls give the same pixels.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void Clear(Rgb colour);
    /// Axis-aligned box from (x0, y0) to (x1, y1), corners rounded by `radius` pixels.
    void FillRect(float x0, float y0, float x1, float y1, Rgb colour, float alpha = 1.0f,
                  float radius = 0.0f);
    void FillCircle(Point centre, float radius, Rgb colour, float alpha = 1.0f);
    /// A circle outline `thickness` pixels wide centred on `radius`.
    void Ring(Point centre, float radius, float thickness, Rgb colour, float alpha = 1.0f);
    /// A stroke `width` pixels wide with round ends.
    void Line(Point from, Point to, float width, Rgb colour, float alpha = 1.0f);
    /// A convex polygon, corners in either winding.
    void FillPolygon(std::span<const Point> corners, Rgb colour, float alpha = 1.0f);
    /// A soft light: `alpha` at the centre falling to nothing at `radius`, added to what is there.
    void Glow(Point centre, float radius, Rgb colour, float alpha);
    /// The captions' characters ('+', ' ', 'E', 'K', 'Y') in a 5x7 block font, `scale` pixels per dot;
    /// (x, y) is the top left corner. Other characters leave a gap.
    void Text(float x, float y, float scale, std::string_view text, Rgb colour, float alpha = 1.0f);
    /// Width in pixels of `text` drawn by Text at `scale`.
    static float TextWidth(std::string_view text, float scale);
    /// Darkens towards the corners by up to `strength` (0..1).
    void Vignette(float strength);

    /// Copies the pixels into `target` (same size): RGBA8, bottom row first.
    void CopyTo(engine::render::Texture& target) const;

private:
    template <typename Distance>
    void Shade(float x0, float y0, float x1, float y1, Rgb colour, float alpha, Distance distance);
    void Blend(int x, int y, Rgb colour, float amount);

    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

} // namespace tools::clips
