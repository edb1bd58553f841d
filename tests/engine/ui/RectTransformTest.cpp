/*
 * Checks how anchors, pivot, offset and size delta become screen pixels, and how canvas scale and
 * the transform's turn and scale alter the result. Apart from the scale formula, which is called
 * directly, the tests build rectangles through UiFixture, write the layout fields and compare the
 * computed geometry with hand-worked figures. Layout input has y up and screen output has y down,
 * so an upward offset lowers the expected y. The canvas size is static state that SetUp puts back
 * to 1920x1080 before the next test.
 */
#include "engine/ui/RectTransform.h"

#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <ostream>

namespace engine::ui::testing {
namespace {

// Edges are compared within a thousandth of a pixel, because scaled layouts give fractions such as
// 13.333 that a float cannot hold exactly.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

// The layout fields are in canvas units with y up, whereas `screen` has y down, so its `min.y` is
// the upper edge.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen; // expected, pixels, top-left origin, inside a 400x200 panel centred on 1920x1080
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class RectLayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheRectangleByAnchorsPivotAndOffsets) {
    const LayoutCase& c = GetParam();
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeRect("Panel", canvas, {0, 0}, {400, 200}); // screen (760,440)-(1160,640)
    RectTransform& rect = RectOf(MakeRect("Widget", panel, {0, 0}, {0, 0}));
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    ExpectRect(rect.screenRect(), c.screen);
}

// StretchedWithMargins: the size delta adds to the 400x200 span of the anchors, giving 380x160,
// which leaves 10 units at either side and 20 above and below. BottomBarStretchedAcross: both
// anchors lie on the panel's bottom edge at y 640, so 5 units up puts the bar's lower edge at 635,
// and its height of 30 puts the upper one at 605.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"CentredWithOffset",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {50, 20},
                   {100, 40},
                   {{960, 500}, {1060, 540}}},
        LayoutCase{"StretchedWithMargins",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -40},
                   {{770, 460}, {1150, 620}}},
        LayoutCase{
            "TopRightCornerPivot", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {60, 30}, {{1090, 450}, {1150, 480}}},
        LayoutCase{"BottomBarStretchedAcross",
                   {0, 0},
                   {1, 0},
                   {0.5f, 0},
                   {0, 5},
                   {0, 30},
                   {{760, 605}, {1160, 635}}},
        LayoutCase{"PivotAtLeftShiftsTheBox",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0.5f},
                   {0, 0},
                   {100, 20},
                   {{960, 530}, {1060, 550}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ResizeCase {
    const char* name;
    glm::vec2 screen;
    Rect topRightBadge;  // a 100x50 badge 20 units in from the top-right corner
    Rect stretchedPanel; // a panel with 10-unit margins on every side
};
void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasResizeTest : public UiFixture, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(CanvasResizeTest, AnchoredWidgetsFollowTheWindowAfterAResize) {
    const ResizeCase& c = GetParam();
    GameObject& canvas = MakeCanvas();
    RectTransform& badge = RectOf(MakeRect("Badge", canvas, {-20, -20}, {100, 50}));
    // With anchors and pivot in the same corner, the offset is the gap between the badge's corner
    // and the screen's. At 1280x720 the scale is 2/3, so the gap of 20 becomes 13.33 pixels and
    // the left edge sits 120 * 2/3 = 80 pixels from the right.
    badge.anchorMin = badge.anchorMax = badge.pivot = {1, 1};
    RectTransform& panel = RectOf(MakeRect("Panel", canvas, {0, 0}, {-20, -20}));
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 1};
    // Lay out once at the reference size, then resize: nothing may keep the old rectangles.
    (void)badge.screenRect();
    (void)panel.screenRect();
    RectTransform::SetCanvasSize(c.screen);
    ExpectRect(badge.screenRect(), c.topRightBadge);
    ExpectRect(panel.screenRect(), c.stretchedPanel);
}

// The canvas matches the height: 720 high is 2/3 scale, 2160 high is 2x; a wide screen shows more room.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasResizeTest,
    ::testing::Values(
        ResizeCase{"Reference", {1920, 1080}, {{1800, 20}, {1900, 70}}, {{10, 10}, {1910, 1070}}},
        ResizeCase{"Smaller",
                   {1280, 720},
                   {{1280 - 80, 40.0f / 3.0f}, {1280 - 40.0f / 3.0f, 40.0f / 3.0f + 100.0f / 3.0f}},
                   {{20.0f / 3.0f, 20.0f / 3.0f}, {1280 - 20.0f / 3.0f, 720 - 20.0f / 3.0f}}},
        ResizeCase{"UltraWide", {2560, 1080}, {{2440, 20}, {2540, 70}}, {{10, 10}, {2550, 1070}}},
        ResizeCase{"Retina", {3840, 2160}, {{3600, 40}, {3800, 140}}, {{20, 20}, {3820, 2140}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The blend averages the logarithms of the two ratios: 1920x540 has width ratio 1 and height ratio
// 0.5, so a match of 0.5 yields 2^(-0.5) = 0.7071, where a plain average would give 0.75. A match
// of 0 takes the width ratio alone, 1 the height ratio alone.
TEST(CanvasScaleTest, BlendsWidthAndHeightOnALogScale) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1280, 720}, 1.0f, 2.0f / 3.0f},       {{2560, 1080}, 1.0f, 1.0f},
        {{2560, 1080}, 0.0f, 4.0f / 3.0f},      {{1920, 540}, 0.5f, std::sqrt(0.5f)},
        {{1024, 768}, 0.0f, 1024.0f / 1920.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1920, 1080}, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, TurnAndScaleComeFromTheTransformAndAreHonouredByHitTests) {
    GameObject& canvas = MakeCanvas();
    GameObject& bar = MakeRect("Bar", canvas, {0, 0}, {200, 40});
    RectTransform& rect = *bar.GetComponent<RectTransform>();
    // The bar reaches 100 units along x and 20 along y from its centre, so the first point is
    // inside and the second outside until a quarter turn swaps them.
    const glm::vec2 alongX = Screen({90, 0});
    const glm::vec2 alongY = Screen({0, 90});
    EXPECT_TRUE(rect.ContainsScreenPoint(alongX));
    EXPECT_FALSE(rect.ContainsScreenPoint(alongY));

    bar.transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(rect.rotation(), 90.0f, 1e-4f);
    EXPECT_FALSE(rect.ContainsScreenPoint(alongX));
    EXPECT_TRUE(rect.ContainsScreenPoint(alongY));
    // Counter-clockwise on screen: the rectangle's bottom-left corner now lies at the bottom-right.
    const auto corners = rect.GetWorldCorners();
    // The unturned corner is (-100,-20) from the centre. A quarter turn maps (x,y) to (-y,x),
    // giving (20,-100), which is 100 pixels further down the screen.
    EXPECT_NEAR(corners[0].x, 960 + 20, 1e-3f);
    EXPECT_NEAR(corners[0].y, 540 + 100, 1e-3f);

    bar.transform().SetLocalEulerAngles({0, 0, 0});
    bar.transform().SetLocalScale({2, 2, 1});
    EXPECT_TRUE(rect.ContainsScreenPoint(Screen({190, 30})));
    ExpectRect(rect.screenRect(), {{760, 500}, {1160, 580}});
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsTurnAndScale) {
    GameObject& canvas = MakeCanvas();
    GameObject& parent = MakeRect("Parent", canvas, {100, 0}, {300, 300});
    RectTransform& child = RectOf(MakeRect("Child", parent, {50, 0}, {20, 20}));
    // Half scale shrinks the child's offset from 50 to 25 units; the later turn swings it from
    // rightward to upward, which lowers screen y by 25.
    parent.transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_NEAR(child.screenCenter().x, 960 + 100 + 25, 1e-3f);
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(child.screenCenter().x, 960 + 100, 1e-3f);
    EXPECT_NEAR(child.screenCenter().y, 540 - 25, 1e-3f);
    EXPECT_NEAR(child.ScreenToLocalPoint(child.screenCenter()).x, 0.0f, 1e-3f);
    // Half of the 20-unit child at half scale is 5 units, so 4 above its centre hits and 6 misses.
    EXPECT_TRUE(child.ContainsScreenPoint(Screen({100, 25 + 4})));
    EXPECT_FALSE(child.ContainsScreenPoint(Screen({100, 25 + 6})));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsKeepsTheAnchorsAndCanvasSizeCoversTheScreen) {
    GameObject& canvas = MakeCanvas();
    RectTransform::SetCanvasSize({1280, 720});
    EXPECT_NEAR(canvas.GetComponent<RectTransform>()->size().x, 1920.0f, 1e-3f);
    RectTransform& rect = RectOf(MakeRect("Half", canvas, {0, 0}, {0, 0}));
    rect.anchorMin = {0.25f, 0.5f};
    rect.anchorMax = {0.75f, 0.5f};
    // The anchors must be set first, since the size delta is derived from their span: 0.5 * 1920 =
    // 960, leaving 40 to reach 1000.
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 1000.0f);
    EXPECT_NEAR(rect.sizeDelta.x, 40.0f, 1e-3f);
    EXPECT_NEAR(rect.size().x, 1000.0f, 1e-3f);
    EXPECT_NEAR(rect.screenRect().width(), 1000.0f * 2.0f / 3.0f, 1e-3f);
}

} // namespace
} // namespace engine::ui::testing
