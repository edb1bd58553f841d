/*
 * Turns rectangles and text into one vertex and index buffer plus a list of draw commands. Begin
 * empties the buffers, then DrawLayers runs the registered callbacks, which draw through the same
 * public methods. Fills, textures and glyphs end up in Quad, which drops what cannot show and lets
 * EnsureCommand decide whether the current command can be extended. Text is first decoded and
 * broken into lines in a shared scratch buffer, by the same steps for measuring and drawing, so
 * both agree on the layout.
 */
#include "engine/render/Draw2D.h"

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine::render {
namespace {

struct LayerEntry {
    int id;
    Draw2D::Layer layer;
};

struct LayerRegistry {
    std::multimap<int, LayerEntry> layers; // by order; equal orders keep insertion order
    // ClearLayers leaves this counter alone, so an id from before a clear cannot remove a layer
    // added afterwards.
    int nextId = 1;
};

LayerRegistry& Layers() {
    static LayerRegistry registry;
    return registry;
}

/// Decodes UTF-8; malformed bytes become U+FFFD so bad text never stops the drawing.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        // The lead byte's high bits tell how many continuation bytes follow; its remaining bits
        // start the code point.
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The sequence runs past the end of the text: one replacement character stands for the
        // whole remainder.
        if (i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits. E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips just the lead byte, so the byte that broke the sequence is decoded afresh and
            // a valid character there is kept.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

// A half-open range of code point indices, with its width in pixels.
struct Line {
    size_t begin;
    size_t end;
    float width;
};

/// Everything text layout needs, reused between calls so laying out text allocates nothing per frame.
struct TextScratch {
    std::vector<char32_t> codePoints;
    std::vector<Line> lines;
};

// One instance serves both measuring and drawing, so a layout lasts until the next such call, and
// two threads must not lay out text at once.
TextScratch& Scratch() {
    static TextScratch scratch;
    return scratch;
}

// The first glyph of a line takes no kerning, as its predecessor is on another line. DrawText
// moves its pen by the same rule, which keeps measured and drawn widths equal.
float Advance(Font& font, const std::vector<char32_t>& cps, size_t i, size_t lineBegin, int px) {
    float a = font.GetGlyph(cps[i], px).advance;
    if (i > lineBegin) a += font.Kerning(cps[i - 1], cps[i], px);
    return a;
}

/// Breaks the decoded text into lines; `wrapWidth` <= 0 breaks only at newlines.
void LayoutLines(Font& font, int px, float wrapWidth, TextScratch& s) {
    const auto& cps = s.codePoints;
    s.lines.clear();
    size_t begin = 0;
    float width = 0.0f;
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0.0f;
    size_t i = 0;
    while (i < cps.size()) {
        const char32_t c = cps[i];
        if (c == U'\n') {
            s.lines.push_back({begin, i, width});
            begin = ++i;
            width = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        const float a = Advance(font, cps, i, begin, px);
        // A space may overhang the edge rather than start a line, and i > begin lets a glyph wider
        // than the wrap width stand alone, so the loop moves on. With glyphs 10 wide and a wrap
        // width of 40, "ab cd" overflows at d and yields "ab" (width 20) and "cd".
        if (wrapWidth > 0.0f && width + a > wrapWidth && i > begin && c != U' ') {
            if (lastSpace != SIZE_MAX) {
                s.lines.push_back({begin, lastSpace, widthAtSpace});
                begin = lastSpace + 1;
                // Goes back to the start of the carried-over word, because its glyphs must be
                // measured again as part of the new line.
                i = begin;
            } else {
                s.lines.push_back({begin, i, width});
                begin = i;
            }
            width = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        if (c == U' ') {
            lastSpace = i;
            // Taken before the space's own advance is added, so a line broken here excludes it.
            widthAtSpace = width;
        }
        width += a;
        ++i;
    }
    // Runs even for an empty last line, so there is at least one line and the callers' size() - 1
    // cannot wrap round. Text ending in a newline counts an extra line.
    s.lines.push_back({begin, cps.size(), width});
    // Trailing spaces do not count towards a line's width, so centred and right-aligned lines sit right.
    for (Line& line : s.lines) {
        while (line.end > line.begin && cps[line.end - 1] == U' ') {
            line.width -= font.GetGlyph(U' ', px).advance;
            --line.end;
        }
    }
}

int PixelSize(const TextStyle& style) {
    // A size below 0.5 rounds to 0, which the callers treat as nothing to lay out.
    return static_cast<int>(std::lround(style.size));
}

// Rectangles that do not overlap give a zero width or height, which Quad reads as fully clipped.
Rect2D Intersect(const Rect2D& a, const Rect2D& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Corners run top-left, top-right, bottom-right, bottom-left; Quad's texture coordinates and
// indices depend on that order. The pivot is a fraction of the rectangle, so (0.5, 0.5) turns it
// about its centre.
void RectCorners(const Rect2D& r, float rotationDegrees, glm::vec2 pivot, glm::vec2 out[4]) {
    out[0] = {r.x, r.y};
    out[1] = {r.x + r.width, r.y};
    out[2] = {r.x + r.width, r.y + r.height};
    out[3] = {r.x, r.y + r.height};
    if (rotationDegrees == 0.0f) return;
    const glm::vec2 p{r.x + pivot.x * r.width, r.y + pivot.y * r.height};
    const float rad = glm::radians(rotationDegrees);
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    // y points down, so this turn is clockwise as seen on screen.
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 d = out[i] - p;
        out[i] = p + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
}

} // namespace

int Draw2D::AddLayer(int order, Layer layer) {
    LayerRegistry& reg = Layers();
    const int id = reg.nextId++;
    reg.layers.emplace(order, LayerEntry{id, std::move(layer)});
    return id;
}

// Entries are keyed by order, not id, hence the linear search. An unknown id changes nothing.
void Draw2D::RemoveLayer(int id) {
    auto& layers = Layers().layers;
    for (auto it = layers.begin(); it != layers.end(); ++it) {
        if (it->second.id == id) {
            layers.erase(it);
            return;
        }
    }
}

void Draw2D::ClearLayers() {
    Layers().layers.clear();
}

// Clearing keeps the vectors' capacity, so later frames can reuse it. Clips left pushed from the
// frame before are dropped too.
void Draw2D::Begin(glm::vec2 canvasSize) {
    canvasSize_ = glm::max(canvasSize, glm::vec2(1.0f));
    clips_.clear();
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

// Lower orders run first and so come earlier in the command list. A callback must not remove its
// own layer, since the loop still stands on that entry.
void Draw2D::DrawLayers() {
    for (auto& [order, entry] : Layers().layers)
        entry.layer(*this);
}

Rect2D Draw2D::currentClip() const {
    return clips_.empty() ? Rect2D{0.0f, 0.0f, canvasSize_.x, canvasSize_.y} : clips_.back();
}

void Draw2D::PushClip(const Rect2D& rect) {
    // Intersecting with the current clip means a nested clip can shrink the visible area but not
    // widen it.
    clips_.push_back(Intersect(currentClip(), rect));
}

void Draw2D::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Quads in a row that share texture and clip share one command. Textures A, A, B give a command of
// 12 indices from 0 and one of 6 from 12, so drawing order is kept and grouping calls by texture
// saves commands.
void Draw2D::EnsureCommand(const Texture* texture) {
    const Rect2D clip = currentClip();
    if (!commands_.empty()) {
        DrawCommand2D& last = commands_.back();
        if (last.texture == texture && last.clip == clip) return;
        if (last.indexCount == 0) {
            last.texture = texture;
            last.clip = clip;
            return;
        }
    }
    commands_.push_back({texture, clip, static_cast<std::uint32_t>(indices_.size()), 0});
}

void Draw2D::Quad(const glm::vec2 corners[4], const glm::vec4& uv, const glm::vec4& color,
                  const Texture* texture) {
    const Rect2D clip = currentClip();
    if (clip.width <= 0.0f || clip.height <= 0.0f || color.w <= 0.0f) return;
    // The bounding box is tested rather than the corners, so a rotated quad that crosses the clip
    // with every corner outside is still drawn. The command's clip does the exact cut.
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, corners[i]);
        hi = glm::max(hi, corners[i]);
    }
    if (hi.x <= clip.x || hi.y <= clip.y || lo.x >= clip.x + clip.width || lo.y >= clip.y + clip.height)
        return;
    EnsureCommand(texture);
    // Indices count from the start of the whole buffer, so this must be read before the vertices
    // are added. The second quad gets 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // Top-left shows (u0, v1): v runs bottom-up in textures while y runs top-down on the canvas.
    vertices_.push_back({corners[0], {uv.x, uv.w}, color});
    vertices_.push_back({corners[1], {uv.z, uv.w}, color});
    vertices_.push_back({corners[2], {uv.z, uv.y}, color});
    vertices_.push_back({corners[3], {uv.x, uv.y}, color});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
        indices_.push_back(base + k);
    commands_.back().indexCount += 6;
}

void Draw2D::FillRect(const Rect2D& rect, glm::vec4 color, float rotationDegrees, glm::vec2 pivot) {
    // A null texture marks a plain fill; neighbouring fills under the same clip merge into one
    // command.
    DrawTexture(rect, nullptr, color, {0.0f, 0.0f, 1.0f, 1.0f}, rotationDegrees, pivot);
}

void Draw2D::DrawTexture(const Rect2D& rect, const Texture* texture, glm::vec4 color, glm::vec4 uv,
                         float rotationDegrees, glm::vec2 pivot) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    glm::vec2 corners[4];
    RectCorners(rect, rotationDegrees, pivot, corners);
    Quad(corners, uv, color, texture);
}

void Draw2D::StrokeRect(const Rect2D& r, glm::vec4 color, float t) {
    // Limits the thickness to half the shorter side. The side bars fit between the top and bottom
    // ones, so a translucent colour is not blended twice at the corners. At 100 by 40 a thickness
    // of 30 becomes 20, and the side bars, now of zero height, are skipped.
    t = std::min({t, r.width * 0.5f, r.height * 0.5f});
    if (t <= 0.0f) return;
    FillRect({r.x, r.y, r.width, t}, color);
    FillRect({r.x, r.y + r.height - t, r.width, t}, color);
    FillRect({r.x, r.y + t, t, r.height - 2.0f * t}, color);
    FillRect({r.x + r.width - t, r.y + t, t, r.height - 2.0f * t}, color);
}

glm::vec2 Draw2D::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    const std::shared_ptr<Font> font = style.font ? style.font : Font::Default();
    const int px = PixelSize(style);
    if (!font || px < 1 || text.empty()) return glm::vec2(0.0f);
    TextScratch& s = Scratch();
    DecodeUtf8(text, s.codePoints);
    LayoutLines(*font, px, style.wrap ? wrapWidth : 0.0f, s);
    float width = 0.0f;
    for (const Line& line : s.lines)
        width = std::max(width, line.width);
    const float lineHeight = font->LineHeight(px);
    // Line spacing applies between lines, not to the first: three lines of height 20 at spacing
    // 1.5 take 20 + 2 * 30 = 80.
    const float height = lineHeight + lineHeight * style.lineSpacing * static_cast<float>(s.lines.size() - 1);
    return {width, height};
}

void Draw2D::DrawText(std::string_view text, const Rect2D& box, glm::vec4 color, const TextStyle& style) {
    const std::shared_ptr<Font> font = style.font ? style.font : Font::Default();
    const int px = PixelSize(style);
    if (!font || px < 1 || text.empty() || color.w <= 0.0f) return;
    TextScratch& s = Scratch();
    DecodeUtf8(text, s.codePoints);
    LayoutLines(*font, px, style.wrap ? box.width : 0.0f, s);

    const float lineHeight = font->LineHeight(px);
    const float step = lineHeight * style.lineSpacing;
    const float blockHeight = lineHeight + step * static_cast<float>(s.lines.size() - 1);
    float top = box.y;
    // A block taller than the box gives a negative offset, so it overhangs top and bottom equally.
    if (style.verticalAlign == TextVerticalAlign::Middle) top = box.y + (box.height - blockHeight) * 0.5f;
    if (style.verticalAlign == TextVerticalAlign::Bottom) top = box.y + box.height - blockHeight;
    // The font's line box has the ascender on top; the rest of the line height is the descender and gap.
    const float ascent = font->Ascent(px);

    for (size_t li = 0; li < s.lines.size(); ++li) {
        const Line& line = s.lines[li];
        float x = box.x;
        if (style.align == TextAlign::Center) x = box.x + (box.width - line.width) * 0.5f;
        if (style.align == TextAlign::Right) x = box.x + box.width - line.width;
        // Whole pixels keep glyph edges crisp.
        float penX = std::round(x);
        const float baseline = std::round(top + ascent + step * static_cast<float>(li));
        for (size_t i = line.begin; i < line.end; ++i) {
            const char32_t cp = s.codePoints[i];
            // Kerning shifts the pen before the glyph is placed, since it belongs to the gap in
            // front of it.
            if (i > line.begin) penX += font->Kerning(s.codePoints[i - 1], cp, px);
            const Font::Glyph& g = font->GetGlyph(cp, px);
            // A glyph without a page draws nothing but still advances the pen.
            if (g.page >= 0) {
                const Rect2D r{penX + g.offset.x, baseline + g.offset.y, g.size.x, g.size.y};
                glm::vec2 corners[4];
                RectCorners(r, 0.0f, {0.0f, 0.0f}, corners);
                // Glyphs on different pages use different textures, so a change of page within a
                // line starts a new command.
                Quad(corners, g.uv, color, font->pages()[static_cast<size_t>(g.page)].get());
            }
            penX += g.advance;
        }
    }
}

} // namespace engine::render
