/*
 * Checks the geometry that canvases hand to Draw2D. Each test builds a small widget tree, calls
 * Draw and then inspects the recorded vertices and commands: colours, corner positions, order and
 * clip rectangles. No pixels are compared. Widget positions are given from the centre of the
 * parent, while vertices are in target pixels, so the middle of a 1920 by 1080 canvas appears at
 * (960, 540).
 */
#include "engine/ui/CanvasDrawing.h"

#include "engine/render/Draw2D.h"
#include "engine/render/Font.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <algorithm>

namespace engine::ui::testing {
namespace {

using engine::render::Draw2D;
using engine::render::Rect2D;
using engine::render::Vertex2D;

class CanvasDrawingTest : public UiFixture {
protected:
    // Begin starts a new recording, so a test may call this repeatedly and read the result of the
    // latest call alone.
    void Draw(glm::vec2 drawCanvas = {1920, 1080}) {
        draw.Begin(drawCanvas);
        DrawCanvases(draw);
    }
    /// Bounds of vertices [first, first + count).
    Rect Bounds(size_t first, size_t count) const {
        // The box grows from the first vertex, so `count` must be at least 1 and the range must
        // lie inside the recorded vertices. An image takes four of them.
        const auto& v = draw.vertices();
        Rect r{v[first].position, v[first].position};
        for (size_t i = first; i < first + count; ++i) {
            r.min = glm::min(r.min, v[i].position);
            r.max = glm::max(r.max, v[i].position);
        }
        return r;
    }
    Draw2D draw;
};

TEST_F(CanvasDrawingTest, ColourIsTheGraphicsTimesItsTintTimesTheGroupsAlpha) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("Panel", canvas, {0, 0}, {400, 400});
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = MakeRect("Inner", panel, {0, 0}, {200, 200});
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& image = *MakeImage("Icon", inner, {0, 0}, {50, 50}).GetComponent<Image>();
    // Red is 1 * 0.5, green 0.5 * 1 and blue 0. Alpha is 0.8 * 1 * 0.5 * 0.5 = 0.2, because both
    // nested groups count.
    image.color = {1.0f, 0.5f, 0.0f, 0.8f};
    image.tint = {0.5f, 1.0f, 1.0f, 1.0f};
    GameObject& faded = MakeRect("Faded", canvas, {0, 0}, {400, 400});
    faded.AddComponent<CanvasGroup>().alpha = 0.0f;
    MakeImage("UnderFaded", faded, {0, 0}, {50, 50});

    Draw();
    ASSERT_EQ(draw.vertices().size(), 4u); // the faded subtree draws nothing
    for (const Vertex2D& v : draw.vertices()) {
        EXPECT_FLOAT_EQ(v.color.x, 0.5f);
        EXPECT_FLOAT_EQ(v.color.y, 0.5f);
        EXPECT_FLOAT_EQ(v.color.z, 0.0f);
        EXPECT_FLOAT_EQ(v.color.w, 0.2f);
    }
}

TEST_F(CanvasDrawingTest, QuadsFollowTheTreeOrderAndTheRectanglesTurnAndScale) {
    GameObject& canvas = MakeCanvas();
    MakeImage("Back", canvas, {-300, 0}, {100, 100});
    GameObject& front = MakeImage("Front", canvas, {200, 100}, {160, 80});
    front.transform().SetLocalEulerAngles({0, 0, 30});
    front.transform().SetLocalScale({1.5f, 1.5f, 1});

    // At 0.5 the target is half the canvas's size while the layout is unchanged, so the drawn
    // positions are halved: Back's centre moves from x = 660 to 330.
    for (const float k : {1.0f, 0.5f}) {
        Draw(glm::vec2(1920, 1080) * k);
        ASSERT_EQ(draw.vertices().size(), 8u);
        EXPECT_NEAR(Bounds(0, 4).center().x, (960 - 300) * k, 1e-3f);
        // Draw2D's corners run top-left, top-right, bottom-right, bottom-left of the turned box; the
        // rectangle's world corners run bottom-left, top-left, top-right, bottom-right.
        const auto corners = front.GetComponent<RectTransform>()->GetWorldCorners();
        // Maps a drawn corner to the matching world corner: the top-left is drawn first but is
        // world corner 1, and the bottom-left comes last but is world corner 0.
        const int order[4] = {1, 2, 3, 0};
        for (int i = 0; i < 4; ++i) {
            // Front follows Back in the tree, so its vertices are 4 to 7.
            const glm::vec2 p = draw.vertices()[4 + static_cast<size_t>(i)].position;
            EXPECT_NEAR(p.x, corners[static_cast<size_t>(order[i])].x * k, 1e-2f) << "corner " << i;
            EXPECT_NEAR(p.y, corners[static_cast<size_t>(order[i])].y * k, 1e-2f) << "corner " << i;
        }
    }
}

TEST_F(CanvasDrawingTest, ListsClipTheirContentAndTheClipEndsWithTheList) {
    GameObject& canvas = MakeCanvas();
    GameObject& list = MakeImage("List", canvas, {0, 0}, {400, 300});
    list.AddComponent<RectMask>();
    GameObject& content = MakeRect("Content", list, {0, 0}, {400, 1000});
    MakeImage("Visible", content, {0, 100}, {300, 100});
    // Spans -450 to -350 from the list's centre, while the viewport ends at -150.
    MakeImage("FarBelow", content, {0, -400}, {300, 100}); // wholly outside the viewport
    MakeImage("After", canvas, {500, 0}, {50, 50});

    Draw();
    const auto& cmds = draw.commands();
    // A change of clip starts a new command: the background unclipped, the content clipped, then
    // After unclipped again.
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].clip, (Rect2D{0, 0, 1920, 1080})); // the list's own background
    // The list is 400 by 300 around (960, 540), so the clip starts at (960 - 200, 540 - 150) =
    // (760, 390).
    EXPECT_EQ(cmds[1].clip, (Rect2D{760, 390, 400, 300}));
    // Six indices are the two triangles of one quad.
    EXPECT_EQ(cmds[1].indexCount, 6u); // only Visible
    EXPECT_EQ(cmds[2].clip, (Rect2D{0, 0, 1920, 1080}));
}

TEST_F(CanvasDrawingTest, TextIsAlignedInItsBoxAndScaledWithTheCanvas) {
    // Text needs an installed font. Stopping here names the cause, where later checks would just
    // find no vertices.
    ASSERT_NE(engine::render::Font::Default(), nullptr) << "DejaVu Sans (fonts-dejavu-core) is not installed";
    GameObject& canvas = MakeCanvas();
    Text& text = MakeRect("Title", canvas, {0, 0}, {800, 200}).AddComponent<Text>();
    text.text = "Tarvix";
    text.fontSize = 60.0f;
    text.alignment = Text::Alignment::MiddleCenter;
    text.color = {1, 1, 1, 0.5f};

    Draw();
    ASSERT_FALSE(draw.vertices().empty());
    const Rect big = Bounds(0, draw.vertices().size());
    EXPECT_NEAR(big.center().x, 960.0f, 3.0f);
    // The vertical tolerance is wider because the bounds follow the shapes of the letters, whose
    // middle need not be the middle of the line.
    EXPECT_NEAR(big.center().y, 540.0f, 30.0f);
    EXPECT_FLOAT_EQ(draw.vertices()[0].color.w, 0.5f);

    // Changes the layout size itself, and the target passed to Draw has to match it. Both shrink
    // by 1280 / 1920 = 2 / 3, and so does the text.
    RectTransform::SetCanvasSize({1280, 720});
    Draw({1280, 720});
    const Rect small = Bounds(0, draw.vertices().size());
    EXPECT_NEAR(small.width() / big.width(), 2.0f / 3.0f, 0.05f);
    EXPECT_NEAR(small.center().x, 640.0f, 3.0f);
}

} // namespace
} // namespace engine::ui::testing
