/*
 * Walks the UI tree's flat node list once per call and issues the matching Draw2D calls.
 * DrawCanvases rebuilds the tree, skips transparent subtrees and keeps a stack of clip ends, while
 * DrawNode turns a node's rectangle into a Box and draws the graphics on it. Positions go from
 * layout units through the node's toScreen matrix to screen pixels, then through toDraw to the
 * draw canvas. Clip pushes and pops must stay paired.
 */
#include "engine/ui/CanvasDrawing.h"

#include "engine/core/GameObject.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

#include <cmath>
#include <vector>

namespace engine::ui {
namespace {

using engine::render::Draw2D;
using engine::render::Rect2D;

/// A node's rectangle as Draw2D takes it: an upright box turned clockwise about its centre.
struct Box {
    Rect2D rect;
    float rotation = 0.0f;
    bool mirrored = false;
};

// Corners are transformed first and measured afterwards, so size and angle include the scale and
// rotation held in toScreen. Layout y points up, hence the top left is (min.x, max.y).
Box BoxOf(const UiTree::Node& node, glm::vec2 toDraw) {
    const Rect& r = node.layout.rect;
    const auto at = [&](glm::vec2 p) { return glm::vec2(node.toScreen * glm::vec3(p, 1.0f)) * toDraw; };
    const glm::vec2 topLeft = at({r.min.x, r.max.y});
    const glm::vec2 topRight = at(r.max);
    const glm::vec2 bottomLeft = at(r.min);
    const glm::vec2 centre = at(r.center());
    const glm::vec2 across = topRight - topLeft;
    const glm::vec2 down = bottomLeft - topLeft;
    const glm::vec2 size(glm::length(across), glm::length(down));
    Box box;
    box.rect = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    // With y down a positive angle is clockwise: across = (0, 100) gives atan2(100, 0) = 90
    // degrees.
    box.rotation = glm::degrees(std::atan2(across.y, across.x));
    // On screen (y down) an unmirrored rectangle turns "across" into "down" clockwise.
    box.mirrored = across.x * down.y - across.y * down.x < 0.0f;
    return box;
}

engine::render::TextStyle StyleOf(const Text& text, float pixelsPerUnit) {
    engine::render::TextStyle style;
    style.size = text.fontSize * pixelsPerUnit;
    const int a = static_cast<int>(text.alignment);
    // The alignment value counts row by row, three columns each: 5 gives column 5 % 3 = 2 and row
    // 5 / 3 = 1. Reordering any of the three enums breaks these casts.
    style.align = static_cast<engine::render::TextAlign>(a % 3);
    style.verticalAlign = static_cast<engine::render::TextVerticalAlign>(a / 3);
    style.wrap = text.wrap;
    style.lineSpacing = text.lineSpacing > 0.0f ? text.lineSpacing : 1.0f;
    style.font = text.font;
    return style;
}

glm::vec4 ColourOf(const Graphic& g, float alpha) {
    glm::vec4 c = g.color * g.tint;
    c.w *= alpha;
    return c;
}

void DrawPicture(Draw2D& draw, const Box& box, const engine::render::Texture* texture, glm::vec4 colour,
                 glm::vec4 uv) {
    if (box.mirrored) std::swap(uv.x, uv.z);
    draw.DrawTexture(box.rect, texture, colour, uv, box.rotation);
}

void DrawNode(Draw2D& draw, const UiTree::Node& node, glm::vec2 toDraw) {
    const Box box = BoxOf(node, toDraw);
    for (const auto& c : node.object->components()) {
        const engine::core::Component* component = c.get();
        if (component->IsDestroyRequested() || !component->enabled() || !component->Implements<Graphic>())
            continue;
        if (component->Implements<Image>()) {
            const auto& image = static_cast<const Image&>(*component);
            DrawPicture(draw, box, image.texture.get(), ColourOf(image, node.alpha), image.uvRect);
        } else if (component->Implements<RawImage>()) {
            const auto& raw = static_cast<const RawImage&>(*component);
            DrawPicture(draw, box, raw.texture.get(), ColourOf(raw, node.alpha), raw.uvRect);
        } else if (component->Implements<Text>()) {
            const auto& text = static_cast<const Text&>(*component);
            if (text.text.empty()) continue;
            // Text is laid out upright in the rectangle's box; its size follows the rectangle's scale.
            const Rect& local = node.layout.rect;
            // A rectangle 50 units high drawn 75 high gives 1.5, so a font size of 20 becomes 30;
            // a zero height gives 0 instead of a division by zero.
            const float pixelsPerUnit = local.height() > 0.0f ? box.rect.height / local.height() : 0.0f;
            draw.DrawText(text.text, box.rect, ColourOf(text, node.alpha), StyleOf(text, pixelsPerUnit));
        }
    }
}

Rect2D ToDraw(const Rect& screen, glm::vec2 toDraw) {
    const glm::vec2 lo = screen.min * toDraw;
    const glm::vec2 hi = screen.max * toDraw;
    // An inverted rectangle becomes an empty one instead of getting a negative size.
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

struct DrawScratch {
    UiTree tree;
    std::vector<int> clipEnds;
};

} // namespace

void DrawCanvases(Draw2D& draw) {
    static DrawScratch scratch;
    UiTree& tree = scratch.tree;
    std::vector<int>& clipEnds = scratch.clipEnds;
    tree.Build();
    clipEnds.clear();
    const glm::vec2 toDraw = draw.canvasSize() / RectTransform::canvasSize();
    const auto& nodes = tree.nodes();
    int i = 0;
    const int count = static_cast<int>(nodes.size());
    while (i < count) {
        // Clips whose subtree has ended are popped before the next node is looked at, also after a
        // skip. Nested masks may end together: ends 8 and 8 are both popped at i = 8.
        while (!clipEnds.empty() && clipEnds.back() <= i) {
            draw.PopClip();
            clipEnds.pop_back();
        }
        const UiTree::Node& node = nodes[static_cast<size_t>(i)];
        if (node.alpha <= 0.0f) {
            i = node.subtreeEnd; // everything below is as transparent
            continue;
        }
        DrawNode(draw, node, toDraw);
        // Pushed after the node's own drawing, so the clip covers its descendants but not its own
        // graphics; a leaf has nothing to clip.
        if (node.masksChildren && node.subtreeEnd > i + 1) {
            draw.PushClip(ToDraw(node.childClip, toDraw));
            clipEnds.push_back(node.subtreeEnd);
        }
        ++i;
    }
    // Subtrees that reach the end of the list leave their clips open, as the loop above stops
    // before popping them.
    while (!clipEnds.empty()) {
        draw.PopClip();
        clipEnds.pop_back();
    }
}

int InstallCanvasLayer(int order) {
    return Draw2D::AddLayer(order, [](Draw2D& draw) { DrawCanvases(draw); });
}

} // namespace engine::ui
