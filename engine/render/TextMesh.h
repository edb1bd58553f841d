#pragma once

#include "engine/core/Component.h"
#include "engine/render/Draw2D.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine::render {

class Font;

/// A text label in the world: lies in the object's xy plane (x right, y up), read from behind it looking
/// along +z, visible from both sides.
class TextMesh : public engine::core::Component {
public:
    TextMesh() = default;
    /// A copy lays its text out afresh.
    TextMesh(const TextMesh& other);
    ~TextMesh() override;

    std::string text;
    glm::vec4 color{1.0f};
    /// Height of one em of text in the world, metres.
    float characterSize = 0.1f;
    /// Pixel size the glyphs are rasterised at (sharpness), 8..256.
    int fontSize = 64;
    /// Where the object's origin sits in the text block.
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign anchor = TextVerticalAlign::Middle;
    float lineSpacing = 1.0f;
    /// nullptr: Font::Default().
    std::shared_ptr<Font> font;

    /// One glyph laid out in metres in the object's plane (x right, y up): its rectangle's corners, its atlas
    /// page and uv (u0, v0, u1, v1). Needs no renderer.
    struct GlyphQuad {
        glm::vec2 min;
        glm::vec2 max;
        glm::vec4 uv;
        int page;
    };
    /// The laid-out quads, recomputed only when the text or its settings change.
    const std::vector<GlyphQuad>& quads() const;

    static const std::vector<TextMesh*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Layout(std::vector<GlyphQuad>& out) const;

    struct LayoutKey {
        std::string text;
        float characterSize = 0.0f;
        int fontSize = 0;
        TextAlign alignment = TextAlign::Left;
        TextVerticalAlign anchor = TextVerticalAlign::Top;
        float lineSpacing = 0.0f;
        const Font* font = nullptr;
        bool operator==(const LayoutKey&) const = default;
    };
    mutable LayoutKey laidOut_;
    mutable bool hasLayout_ = false;
    mutable std::vector<GlyphQuad> quads_;
};

} // namespace engine::render
