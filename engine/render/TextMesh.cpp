/*
 * Turns a label's text into glyph rectangles in metres, ready for a renderer to draw. quads() is
 * the way in: it compares the present settings with those of the last layout and calls Layout only
 * when they differ. Layout borrows the 2D text code, then converts its pixel vertices. Enabling
 * and disabling only move the label in and out of the shared list.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/Font.h"
#include "engine/render/RenderList.h"

#include <algorithm>

namespace engine::render {

// The layout cache is left out, so hasLayout_ starts false; a new setting must be added to this
// list by hand.
TextMesh::TextMesh(const TextMesh& other)
    : Component(other), text(other.text), color(other.color), characterSize(other.characterSize),
      fontSize(other.fontSize), alignment(other.alignment), anchor(other.anchor),
      lineSpacing(other.lineSpacing), font(other.font) {}

TextMesh::~TextMesh() {
    RenderList<TextMesh>::Remove(this);
}

const std::vector<TextMesh::GlyphQuad>& TextMesh::quads() const {
    // Colour is absent because the quads carry none. The font is compared by address, so changes
    // inside the same Font do not trigger a new layout.
    const LayoutKey key{text, characterSize, fontSize, alignment, anchor, lineSpacing, font.get()};
    if (!hasLayout_ || !(key == laidOut_)) {
        Layout(quads_);
        laidOut_ = key;
        hasLayout_ = true;
    }
    return quads_;
}
void TextMesh::OnEnable() {
    RenderList<TextMesh>::Add(this);
}
void TextMesh::OnDisable() {
    RenderList<TextMesh>::Remove(this);
}
const std::vector<TextMesh*>& TextMesh::All() {
    return RenderList<TextMesh>::All();
}

void TextMesh::Layout(std::vector<GlyphQuad>& out) const {
    out.clear();
    const std::shared_ptr<Font> f = font ? font : Font::Default();
    if (!f || text.empty()) return;
    // Lay out with the 2D text code in pixels, then map pixels (y down) to metres (y up) about the anchor.
    const int px = std::clamp(fontSize, 8, 256);
    TextStyle style;
    style.size = static_cast<float>(px);
    style.align = alignment;
    style.verticalAlign = anchor;
    style.lineSpacing = lineSpacing;
    style.font = f;
    const glm::vec2 size = Draw2D::MeasureText(text, style);
    Draw2D draw;
    draw.Begin(glm::vec2(1e6f));
    const glm::vec2 origin{5e5f};
    // The box is shifted so the anchor lands on origin: centred text 200 pixels wide starts 100
    // pixels to its left.
    const float ax = alignment == TextAlign::Left ? 0.0f : alignment == TextAlign::Center ? 0.5f : 1.0f;
    const float ay = anchor == TextVerticalAlign::Top      ? 0.0f
                     : anchor == TextVerticalAlign::Middle ? 0.5f
                                                           : 1.0f;
    const Rect2D box{origin.x - size.x * ax, origin.y - size.y * ay, size.x, size.y};
    draw.DrawText(text, box, color, style);
    // Metres per pixel. Dividing by the clamped size keeps an em at characterSize: 0.1 / 64 makes
    // 64 pixels 0.1 m.
    const float scale = characterSize / static_cast<float>(px);
    const auto& v = draw.vertices();
    const auto& pages = f->pages();
    for (const DrawCommand2D& cmd : draw.commands()) {
        int page = 0;
        for (size_t p = 0; p < pages.size(); ++p)
            if (pages[p].get() == cmd.texture) page = static_cast<int>(p);
        // Six indices make one glyph; the first names its top left corner and the third its bottom
        // right. Subtracting from origin.y flips y, so v is swapped too, pairing the lower edge
        // with br.
        for (std::uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; i += 6) {
            const Vertex2D& tl = v[draw.indices()[i]];
            const Vertex2D& br = v[draw.indices()[i + 2]];
            GlyphQuad q;
            q.min = {(tl.position.x - origin.x) * scale, (origin.y - br.position.y) * scale};
            q.max = {(br.position.x - origin.x) * scale, (origin.y - tl.position.y) * scale};
            q.uv = {tl.uv.x, br.uv.y, br.uv.x, tl.uv.y};
            q.page = page;
            out.push_back(q);
        }
    }
}

} // namespace engine::render
