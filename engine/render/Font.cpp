/*
 * Turns code points into glyph bitmaps packed in atlas pages, and reads line metrics and kerning
 * from the same FreeType face. GetGlyph answers from its cache; on a miss it renders the glyph,
 * gets a spot from Allocate, writes the coverage into the page's alpha and caches the result. The
 * face has one current size at a time, so every query that depends on size calls SetPixelSize
 * before reading the face.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace engine::render {
namespace {

constexpr int kPageSide = 512;
// Empty texels on each side of a glyph, so bilinear sampling at its edge does not pick up a
// neighbour's coverage.
constexpr int kPadding = 1;
constexpr int kMaxPixelSize = 512;
constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

// Starts FreeType on the first call. A failure is remembered as null, so it is logged once and
// every later Load fails too.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            engine::core::Log::Error("FONT: FreeType could not start");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

// The size takes the low 16 bits, which is enough because callers clamp it to 512. 'A' (65) at 32
// pixels gives 65 * 65536 + 32 = 4259872.
std::uint64_t GlyphKey(char32_t codePoint, int pixelSize) {
    return (static_cast<std::uint64_t>(codePoint) << 16) | static_cast<std::uint64_t>(pixelSize);
}

} // namespace

// Owns the FreeType face; the handle stays null until Load opens the file.
struct Font::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

Font::Font(std::string path) : path_(std::move(path)), face_(std::make_unique<Face>()) {}
// Defined here because destroying the unique_ptr members needs the full Face and Texture types.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    FT_Library lib = Library();
    std::shared_ptr<Font> font(new Font(path));
    if (!lib || FT_New_Face(lib, path.c_str(), 0, &font->face_->face) != 0) {
        engine::core::Log::Error("FONT: cannot open " + path);
        return nullptr;
    }
    FT_Select_Charmap(font->face_->face, FT_ENCODING_UNICODE);
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // The result is kept even when it is nullptr, so a missing font file is tried once per run.
    static std::shared_ptr<Font> font = Load(std::string(kDejaVuDir) + "DejaVuSans.ttf");
    return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
    static std::shared_ptr<Font> font = [] {
        auto bold = Load(std::string(kDejaVuDir) + "DejaVuSans-Bold.ttf");
        return bold ? bold : Default();
    }();
    return font;
}

void Font::SetPixelSize(int pixelSize) const {
    // currentSize_ starts at 0, which no clamped size equals, so the first call always reaches
    // FreeType.
    if (currentSize_ == pixelSize) return;
    FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize));
    currentSize_ = pixelSize;
}

float Font::LineHeight(int pixelSize) const {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    SetPixelSize(pixelSize);
    // FreeType metrics are in 1/64 pixel: 1216 means 19 pixels.
    return static_cast<float>(face_->face->size->metrics.height) / 64.0f;
}

float Font::Ascent(int pixelSize) const {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    SetPixelSize(pixelSize);
    return static_cast<float>(face_->face->size->metrics.ascender) / 64.0f;
}

// FreeType kerns pairs of glyph indices, so both code points are looked up first. Fonts without
// kerning data answer 0.
float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    if (!FT_HAS_KERNING(face_->face)) return 0.0f;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    SetPixelSize(pixelSize);
    FT_Vector k{};
    FT_Get_Kerning(face_->face, FT_Get_Char_Index(face_->face, left), FT_Get_Char_Index(face_->face, right),
                   FT_KERNING_DEFAULT, &k);
    return static_cast<float>(k.x) / 64.0f;
}

// Packs glyphs left to right on shelves, and shelves downwards on the last page; earlier pages are
// not revisited. A first glyph of 20x24 takes a 22x26 cell and gets x = 1, y = 1; the next one
// starts at x = 23. Glyphs over 510 pixels on a side are refused.
bool Font::Allocate(int w, int h, int& page, int& x, int& y) {
    if (w + 2 * kPadding > kPageSide || h + 2 * kPadding > kPageSide) return false;
    if (pages_.empty() || shelfX_ + w + 2 * kPadding > kPageSide) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // Also reached in the middle of a shelf, when a taller glyph no longer fits above the page's
    // bottom edge.
    if (pages_.empty() || shelfY_ + h + 2 * kPadding > kPageSide) {
        pages_.push_back(std::make_unique<Texture>(kPageSide, kPageSide));
        pages_.back()->filterMode = FilterMode::Bilinear;
        pages_.back()->wrapMode = WrapMode::Clamp;
        // White everywhere; glyph coverage lives in alpha, so one tinting shader draws text and images.
        auto& px = pages_.back()->mutablePixels();
        for (size_t i = 0; i < px.size(); i += 4)
            px[i] = px[i + 1] = px[i + 2] = 255;
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    page = static_cast<int>(pages_.size()) - 1;
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += w + 2 * kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + 2 * kPadding);
    return true;
}

// The reference stays valid as the cache grows, since unordered_map does not move its elements.
const Font::Glyph& Font::GetGlyph(char32_t codePoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const std::uint64_t key = GlyphKey(codePoint, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    Glyph glyph;
    SetPixelSize(pixelSize);
    FT_Face face = face_->face;
    // When loading fails, the empty glyph (page -1, advance 0) is cached as well, so it is not
    // tried again.
    if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
        // FreeType measures bitmap_top upwards from the baseline; a top of 14 becomes an offset of
        // -14 with y down.
        glyph.offset = {static_cast<float>(face->glyph->bitmap_left),
                        -static_cast<float>(face->glyph->bitmap_top)};
        const int w = static_cast<int>(bm.width);
        const int h = static_cast<int>(bm.rows);
        int page = 0;
        int x = 0;
        int y = 0;
        // A blank glyph, or one too large for a page, keeps page -1 but still advances the pen.
        if (w > 0 && h > 0 && Allocate(w, h, page, x, y)) {
            Texture& tex = *pages_[static_cast<size_t>(page)];
            auto& px = tex.mutablePixels();
            // Atlas rows are stored bottom-up: glyph row r (top-down) lands on texture row side-1-(y+r).
            for (int r = 0; r < h; ++r) {
                const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
                const int row = kPageSide - 1 - (y + r);
                for (int c = 0; c < w; ++c)
                    px[(static_cast<size_t>(row) * kPageSide + static_cast<size_t>(x + c)) * 4 + 3] = src[c];
            }
            tex.Apply();
            const float side = static_cast<float>(kPageSide);
            glyph.page = page;
            glyph.size = {static_cast<float>(w), static_cast<float>(h)};
            // For 20x24 pixels at (1, 1), v runs from 487/512 to 511/512, matching texture rows
            // 487 to 510 written above.
            glyph.uv = {static_cast<float>(x) / side, static_cast<float>(kPageSide - y - h) / side,
                        static_cast<float>(x + w) / side, static_cast<float>(kPageSide - y) / side};
        }
    }
    return glyphs_.emplace(key, glyph).first->second;
}

} // namespace engine::render
