#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::render {

class Texture;

/// A TrueType font rasterised with FreeType into atlas textures on the CPU, glyph by glyph as text asks
/// for them, per whole pixel size. Works without a renderer: measuring and layout need no GL.
class Font {
public:
    /// One rasterised glyph at one pixel size.
    struct Glyph {
        int page = -1; ///< Atlas page index; -1 for glyphs with no pixels (space).
        glm::vec2 offset{
            0.0f}; ///< Top-left of the bitmap from the pen position on the baseline, pixels (y down).
        glm::vec2 size{0.0f}; ///< Bitmap size in pixels.
        glm::vec4 uv{0.0f};   ///< (u0, v0, u1, v1) in the page texture, v = 0 at its bottom row.
        float advance = 0.0f; ///< Pen advance in pixels.
    };

    /// Loads a TTF/OTF file; nullptr (and one "FONT: cannot open PATH" line) when it is missing or bad.
    static std::shared_ptr<Font> Load(const std::string& path);
    /// DejaVu Sans from fonts-dejavu-core, loaded once; nullptr when it is not installed.
    static std::shared_ptr<Font> Default();
    /// DejaVu Sans Bold, loaded once; falls back to Default().
    static std::shared_ptr<Font> DefaultBold();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Distance between baselines at `pixelSize`, pixels.
    float LineHeight(int pixelSize) const;
    /// Height of the tallest letters above the baseline at `pixelSize`, pixels.
    float Ascent(int pixelSize) const;
    /// The glyph of a Unicode code point at `pixelSize` (1..512), rasterised on first use. Missing
    /// characters give the font's replacement glyph.
    const Glyph& GetGlyph(char32_t codePoint, int pixelSize);
    /// Kerning between two code points at `pixelSize`, pixels (usually <= 0).
    float Kerning(char32_t left, char32_t right, int pixelSize);
    /// Atlas pages (white RGBA with coverage in alpha); a page's revision changes when glyphs are added.
    const std::vector<std::unique_ptr<Texture>>& pages() const { return pages_; }
    const std::string& path() const { return path_; }

private:
    struct Face;
    explicit Font(std::string path);
    void SetPixelSize(int pixelSize) const;
    bool Allocate(int w, int h, int& page, int& x, int& y);

    std::string path_;
    std::unique_ptr<Face> face_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::unique_ptr<Texture>> pages_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    mutable int currentSize_ = 0;
};

} // namespace engine::render
