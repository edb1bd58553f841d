/*
 * Checks the 2D draw list through the vertices, indices and commands it records. Each fixture test
 * starts with a 200 by 100 surface from Begin, draws shapes or text, and inspects the recorded
 * geometry; text measuring is static and needs no surface. Layers are static too and outlive a
 * single Draw2D, so they are cleared after each fixture test. The last test stands apart from the
 * fixture and checks how a failed font load is reported.
 */
#include "engine/render/Draw2D.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::render {
namespace {

class Draw2DTest : public ::testing::Test {
protected:
    // Text tests dereference the default font, so a missing one stops the test here with a
    // readable message.
    void SetUp() override {
        ASSERT_NE(Font::Default(), nullptr) << "DejaVu Sans (fonts-dejavu-core) is not installed";
        draw.Begin({200.0f, 100.0f});
    }
    // The layer callbacks capture locals of the test by reference and must not stay registered
    // once it has returned.
    void TearDown() override { Draw2D::ClearLayers(); }
    Draw2D draw;
};

TEST_F(Draw2DTest, BatchesByTextureAndClipAndCullsOutsideTheClip) {
    Texture a(2, 2);
    draw.FillRect({0, 0, 10, 10}, glm::vec4(1.0f));
    // Same texture (none) and same clip as the quad before, so both share one command of 2 * 6 =
    // 12 indices.
    draw.FillRect({20, 0, 10, 10}, glm::vec4(1.0f));
    draw.DrawTexture({0, 20, 10, 10}, &a);
    draw.PushClip({50, 50, 100, 100});
    draw.PushClip({0, 0, 60, 60});
    // Nested clips intersect: x and y run from 50 to 60, which leaves a 10 by 10 square.
    EXPECT_EQ(draw.currentClip(), (Rect2D{50, 50, 10, 10}));
    draw.DrawTexture({0, 0, 5, 5}, &a); // wholly outside the clip: dropped
    draw.DrawTexture({52, 52, 5, 5}, &a);
    draw.PopClip();
    draw.PopClip();
    draw.PopClip();                                                   // one too many is harmless
    draw.FillRect({0, 0, 0, 10}, glm::vec4(1.0f));                    // empty: dropped
    draw.FillRect({0, 0, 10, 10}, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)); // invisible: dropped
    draw.FillRect({0, 0, 10, 10}, glm::vec4(0.5f));

    // Five quads survive, giving 5 * 4 = 20 vertices and 5 * 6 = 30 indices. The second and third
    // commands share a texture but differ in clip, so they stay separate. Four quads precede the
    // last command, hence its first index of 24.
    const auto& cmds = draw.commands();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].texture, nullptr);
    EXPECT_EQ(cmds[0].indexCount, 12u);
    EXPECT_EQ(cmds[1].texture, &a);
    EXPECT_EQ(cmds[1].indexCount, 6u);
    EXPECT_EQ(cmds[2].clip, (Rect2D{50, 50, 10, 10}));
    EXPECT_EQ(cmds[2].indexCount, 6u);
    EXPECT_EQ(cmds[3].clip, (Rect2D{0, 0, 200, 100}));
    EXPECT_EQ(cmds[3].firstIndex, 24u);
    EXPECT_EQ(draw.vertices().size(), 20u);
    EXPECT_EQ(draw.indices().size(), 30u);
}

TEST_F(Draw2DTest, RotatesClockwiseAboutThePivotAndMapsTextureUpright) {
    draw.DrawTexture({10, 10, 20, 10}, nullptr, glm::vec4(1.0f), {0.0f, 0.0f, 1.0f, 1.0f}, 90.0f,
                     {0.0f, 0.0f});
    // Corners run top-left, top-right, bottom-right, bottom-left. With y pointing down, a
    // clockwise quarter turn maps an offset (x, y) to (-y, x), so the top-right offset (20, 0)
    // becomes (0, 20), which is the point (10, 30).
    const auto& v = draw.vertices();
    ASSERT_EQ(v.size(), 4u);
    // Turning a quarter clockwise about the top-left corner sends the top-right corner straight down.
    EXPECT_NEAR(v[1].position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(v[1].position.y, 30.0f, 1e-4f);
    // The bottom-left offset (0, 10) becomes (-10, 0), so this corner lands left of the pivot at
    // (0, 10).
    EXPECT_NEAR(v[3].position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v[3].position.y, 10.0f, 1e-4f);
    // The top-left corner shows the texture's top row (v = 1).
    EXPECT_EQ(v[0].uv, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(v[2].uv, glm::vec2(1.0f, 0.0f));
}

TEST_F(Draw2DTest, MeasuresWrapsAndBreaksLines) {
    TextStyle style;
    style.size = 20.0f;
    const float lineHeight = Font::Default()->LineHeight(20);
    const glm::vec2 one = Draw2D::MeasureText("door key", style);
    EXPECT_GT(one.x, 40.0f);
    EXPECT_FLOAT_EQ(one.y, lineHeight);

    EXPECT_FLOAT_EQ(Draw2D::MeasureText("door\nkey", style).y, 2.0f * lineHeight);
    style.lineSpacing = 1.5f;
    // Spacing scales the advance between lines but not the first line: 1 + 1.5 = 2.5 line heights.
    EXPECT_FLOAT_EQ(Draw2D::MeasureText("door\nkey", style).y, 2.5f * lineHeight);
    style.lineSpacing = 1.0f;

    style.wrap = true;
    const float doorWidth = Draw2D::MeasureText("door", style).x;
    // Two extra pixels leave room for the first word but not for the second. The width that comes
    // back is that of the word alone, so the space at the break does not count.
    const glm::vec2 wrapped = Draw2D::MeasureText("door key", style, doorWidth + 2.0f);
    EXPECT_FLOAT_EQ(wrapped.y, 2.0f * lineHeight);
    EXPECT_FLOAT_EQ(wrapped.x, doorWidth);
    // A word wider than the box is broken between letters instead of running out of it.
    const glm::vec2 narrow = Draw2D::MeasureText("doorway", style, doorWidth);
    EXPECT_LE(narrow.x, doorWidth);
    EXPECT_FLOAT_EQ(narrow.y, 2.0f * lineHeight);

    EXPECT_EQ(Draw2D::MeasureText("", style), glm::vec2(0.0f));
    style.size = 0.2f;
    EXPECT_EQ(Draw2D::MeasureText("door", style), glm::vec2(0.0f));
}

TEST_F(Draw2DTest, AlignsLinesInTheBox) {
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
    };
    TextStyle style;
    style.size = 16.0f;
    const glm::vec2 size = Draw2D::MeasureText("Hint", style);
    const Rect2D box{20, 10, 160, 80};
    for (const Case c :
         {Case{TextAlign::Left, TextVerticalAlign::Top}, Case{TextAlign::Center, TextVerticalAlign::Middle},
          Case{TextAlign::Right, TextVerticalAlign::Bottom}}) {
        style.align = c.align;
        style.verticalAlign = c.vertical;
        // Begin drops the geometry of the previous case; without it the count below would grow
        // beyond four glyphs of four vertices.
        draw.Begin({200.0f, 100.0f});
        draw.DrawText("Hint", box, glm::vec4(1.0f), style);
        ASSERT_EQ(draw.vertices().size(), 16u);
        float lo = 1e9f;
        float hi = -1e9f;
        float top = 1e9f;
        float bottom = -1e9f;
        for (const Vertex2D& v : draw.vertices()) {
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
            top = std::min(top, v.position.y);
            bottom = std::max(bottom, v.position.y);
        }
        // Left, centred and right text start after none, half or all of the spare width.
        const float expectedLeft = c.align == TextAlign::Left     ? box.x
                                   : c.align == TextAlign::Center ? box.x + (box.width - size.x) / 2
                                                                  : box.x + box.width - size.x;
        // Glyph quads need not fill the measured advance exactly, hence the tolerance of a few
        // pixels.
        EXPECT_NEAR(lo, expectedLeft, 3.0f) << static_cast<int>(c.align);
        EXPECT_NEAR(hi, expectedLeft + size.x, 3.0f) << static_cast<int>(c.align);
        const float expectedTop = c.vertical == TextVerticalAlign::Top ? box.y
                                  : c.vertical == TextVerticalAlign::Middle
                                      ? box.y + (box.height - size.y) / 2
                                      : box.y + box.height - size.y;
        // The measured height is that of a full line, which the glyphs may not fill, so they are
        // checked to lie inside it rather than to match it.
        EXPECT_GE(top, expectedTop - 1.0f);
        EXPECT_LE(bottom, expectedTop + size.y + 1.0f);
    }
}

TEST_F(Draw2DTest, DecodesUtf8AndSurvivesBrokenBytes) {
    TextStyle style;
    style.size = 16.0f;
    // These two characters take five bytes in UTF-8, so decoding byte by byte would give more than
    // two quads.
    draw.DrawText("é…", {0, 0, 200, 100}, glm::vec4(1.0f), style);
    EXPECT_EQ(draw.vertices().size(), 8u); // two characters, two quads
    draw.Begin({200.0f, 100.0f});
    // Holds a lead byte without its continuation, a byte that is never valid, and a sequence cut
    // off by the end of the string. The literal is split because the letter b is a hex digit and
    // would be read as part of the escape before it.
    draw.DrawText(std::string("a\xC3") + "\xff" + "b\xE2\x80", {0, 0, 200, 100}, glm::vec4(1.0f), style);
    EXPECT_GE(draw.vertices().size(), 8u); // 'a', 'b' and replacement marks; no crash
}

TEST_F(Draw2DTest, LayersRunByOrderThenInsertion) {
    std::string seen;
    Draw2D::AddLayer(10, [&](Draw2D&) { seen += "b"; });
    const int removed = Draw2D::AddLayer(0, [&](Draw2D&) { seen += "x"; });
    Draw2D::AddLayer(0, [&](Draw2D&) { seen += "a"; });
    Draw2D::AddLayer(10, [&](Draw2D& d) {
        seen += "c";
        EXPECT_EQ(&d, &draw);
    });
    // With x removed, order 0 leaves a, and order 10 runs b before c as they were added.
    Draw2D::RemoveLayer(removed);
    draw.DrawLayers();
    EXPECT_EQ(seen, "abc");
}

TEST(FontTest, MissingFileFailsWithOneLineNamingIt) {
    std::vector<std::string> lines;
    const int sink = engine::core::Log::AddSink(
        [&](engine::core::LogLevel, std::string_view l) { lines.emplace_back(l); });
    // Keeps the expected error off the console. The check that follows does not abort the test, so
    // stderr is always restored and the sink, which refers to a local vector, is removed.
    engine::core::Log::SetStderrEnabled(false);
    EXPECT_EQ(Font::Load("/nonexistent/Missing.ttf"), nullptr);
    engine::core::Log::SetStderrEnabled(true);
    engine::core::Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("FONT: cannot open /nonexistent/Missing.ttf"), std::string::npos);
}

} // namespace
} // namespace engine::render
