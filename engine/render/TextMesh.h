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
    TextMesh(const TextMesh& other) = default;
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

    /// Lays the text out in metres in the object's plane, one glyph quad after another (x right, y up):
    /// corners of each quad's rectangle and its atlas page and uv (u0, v0, u1, v1). Needs no renderer.
    struct GlyphQuad {
        glm::vec2 min;
        glm::vec2 max;
        glm::vec4 uv;
        int page;
    };
    void Layout(std::vector<GlyphQuad>& out) const;

    static const std::vector<TextMesh*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::render
