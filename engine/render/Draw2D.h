#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine::render {

class Font;
class Texture;

/// An axis-aligned rectangle in canvas pixels: top-left corner, width and height (y grows downwards).
struct Rect2D {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const Rect2D&) const = default;
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// How a piece of text is laid out and drawn.
struct TextStyle {
    /// Font size in canvas pixels (the em height); values below 1 draw nothing.
    float size = 32.0f;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    /// Breaks lines at spaces to fit the box's width (a word wider than the box is broken between letters).
    bool wrap = false;
    /// Multiplier of the font's line height, > 0.
    float lineSpacing = 1.0f;
    /// Font to use; nullptr: Font::Default() (DejaVu Sans).
    std::shared_ptr<Font> font;
};

/// One vertex of the 2D batch, in canvas pixels.
struct Vertex2D {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

/// A run of triangles sharing one texture and one clip rectangle. `texture` nullptr draws plain colour.
struct DrawCommand2D {
    const Texture* texture = nullptr;
    /// Scissor rectangle in canvas pixels; pixels outside are not touched.
    Rect2D clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// Batched immediate-mode 2D drawing in canvas pixels with the origin at the top-left, for the UI and
/// overlays. Calls only record vertices and commands on the CPU (so they are harmless and testable in
/// headless runs); the renderer draws the recorded batch over the 3D scene and its post effects, once
/// per frame, and maps the canvas onto the whole window. Textures passed in must stay alive until the
/// frame is drawn. Colours are straight (not premultiplied) RGBA in 0..1; alpha blends over what is below.
class Draw2D {
public:
    using Layer = std::function<void(Draw2D&)>;

    /// Adds a drawing pass that the renderer runs every frame after the 3D scene and post effects, lower
    /// `order` first (equal orders in the order added). Returns an id for RemoveLayer.
    static int AddLayer(int order, Layer layer);
    /// Removes a layer by the id AddLayer gave; unknown ids are ignored.
    static void RemoveLayer(int id);
    /// Forgets every layer; for shutdown and tests.
    static void ClearLayers();

    /// Clears the batch and starts a frame on a canvas of `canvasSize` pixels (each side at least 1).
    void Begin(glm::vec2 canvasSize);
    /// Runs every layer, in order, into this batch.
    void DrawLayers();
    glm::vec2 canvasSize() const { return canvasSize_; }

    /// A filled rectangle, turned by `rotationDegrees` (clockwise on screen) about `pivot`, a point given
    /// in the rectangle's own 0..1 coordinates from its top-left corner ((0.5, 0.5) is its centre).
    void FillRect(const Rect2D& rect, glm::vec4 color, float rotationDegrees = 0.0f,
                  glm::vec2 pivot = {0.5f, 0.5f});
    /// A textured rectangle tinted by `color`. `uv` is the part of the texture shown: (u0, v0, u1, v1)
    /// with v = 0 at the texture's bottom row, so the default shows the whole picture upright.
    /// A null texture draws like FillRect.
    void DrawTexture(const Rect2D& rect, const Texture* texture, glm::vec4 color = glm::vec4(1.0f),
                     glm::vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f}, float rotationDegrees = 0.0f,
                     glm::vec2 pivot = {0.5f, 0.5f});
    /// Outline of a rectangle, `thickness` pixels wide, inside the rectangle.
    void StrokeRect(const Rect2D& rect, glm::vec4 color, float thickness = 1.0f);

    /// Narrows drawing to `rect` intersected with the current clip (scroll views); PopClip restores it.
    void PushClip(const Rect2D& rect);
    /// Restores the clip in force before the last PushClip (more pops than pushes are ignored).
    void PopClip();
    /// The clip rectangle in force (the whole canvas when none is pushed).
    Rect2D currentClip() const;

    /// Draws UTF-8 `text` inside `box` with `style`: lines are aligned in the box's width and the block of
    /// lines in its height; text is not clipped to the box (push a clip for that). Newlines break lines.
    void DrawText(std::string_view text, const Rect2D& box, glm::vec4 color, const TextStyle& style = {});
    /// Width and height in pixels the text takes with `style`; with style.wrap, lines are broken to fit
    /// `wrapWidth` pixels (0: no wrapping). Works without a renderer (layout in headless runs).
    static glm::vec2 MeasureText(std::string_view text, const TextStyle& style = {}, float wrapWidth = 0.0f);

    /// The recorded batch, for the renderer (and tests).
    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand2D>& commands() const { return commands_; }

private:
    void Quad(const glm::vec2 corners[4], const glm::vec4& uv, const glm::vec4& color,
              const Texture* texture);
    void EnsureCommand(const Texture* texture);

    glm::vec2 canvasSize_{1.0f};
    std::vector<Rect2D> clips_;
    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
};

} // namespace engine::render
