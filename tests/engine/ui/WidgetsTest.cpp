/*
 * Drives sliders, joysticks and scroll lists with fed pointer events and checks the values, handle
 * positions and glide that result, then copies widgets and checks which parts the copies hold. The
 * tests feed an event, step the game loop and then read the widget, so the order of feeding and
 * stepping decides what a check sees. A pointer id ties a movement or release to its press.
 */
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <ostream>

namespace engine::ui::testing {
namespace {

using Phase = PointerEvent::Phase;

/// A press at `from`, one movement per frame in `steps` equal steps to `to`, and (with `release`) a
/// release there in a frame of its own.
void DragOverFrames(glm::vec2 from, glm::vec2 to, int steps, bool release = true) {
    // The press gets a frame of its own, so that it has been handled before the first movement
    // arrives.
    Input::FeedPointer({Phase::Down, from, 0});
    engine::platform::GameLoop::Step(1.0f / 60.0f);
    // Counting from 1 makes the last step land on `to`. Without the cast the fraction would be an
    // integer division, 0 until that last step.
    for (int i = 1; i <= steps; ++i) {
        Input::FeedPointer({Phase::Move, from + (to - from) * (static_cast<float>(i) / steps), 0});
        engine::platform::GameLoop::Step(1.0f / 60.0f);
    }
    // Without the release the pointer stays down, and the caller has to feed the Up event itself.
    if (!release) return;
    Input::FeedPointer({Phase::Up, to, 0});
    engine::platform::GameLoop::Step(1.0f / 60.0f);
}

struct SliderCase {
    const char* name;
    Slider::Direction direction;
    bool wholeNumbers;
    bool interactable;
    float dragToX; // canvas units from the centre of a 400-wide slider from 0 to 10
    float value;
};
void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << c.name;
}

class SliderDragTest : public UiFixture, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderDragTest, TheValueFollowsThePointerAlongTheSlider) {
    const SliderCase& c = GetParam();
    GameObject& canvas = MakeCanvas();
    GameObject& go = MakeImage("Slider", canvas, {0, 0}, {400, 40});
    go.AddComponent<CanvasGroup>().interactable = c.interactable;
    Slider& slider = go.AddComponent<Slider>();
    slider.maxValue = 10.0f;
    slider.direction = c.direction;
    slider.wholeNumbers = c.wholeNumbers;
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });
    // The drag starts at the end where the value is 0, which for RightToLeft is the right edge.
    // Its target lies 5 units off the slider's axis, which must not affect the value.
    const float startX = c.direction == Slider::Direction::LeftToRight ? -200.0f : 200.0f;
    DragOverFrames(Screen({startX, 0}), Screen({c.dragToX, 5}), 4);
    EXPECT_FLOAT_EQ(slider.value(), c.value);
    // An expected 0 stands for a slider that does not respond, so silence is required there. In
    // the other cases the last notification has to match the final value, however many came before
    // it.
    if (c.value != 0.0f) {
        ASSERT_FALSE(heard.empty());
        EXPECT_FLOAT_EQ(heard.back(), c.value);
    } else {
        EXPECT_TRUE(heard.empty());
    }
}

// The 400 units map to 0 to 10, so the value is (x + 200) / 40: -100 gives 2.5, and -87 gives
// 2.825, which rounds to 3. Right to left it is (200 - x) / 40, hence 7.5 for -100.
// NotInteractable would reach 7.5 if its group let the drag through.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderDragTest,
    ::testing::Values(
        SliderCase{"Quarter", Slider::Direction::LeftToRight, false, true, -100.0f, 2.5f},
        SliderCase{"WholeNumbersRound", Slider::Direction::LeftToRight, true, true, -87.0f, 3.0f},
        SliderCase{"PastTheEndClamps", Slider::Direction::LeftToRight, false, true, 350.0f, 10.0f},
        SliderCase{"RightToLeft", Slider::Direction::RightToLeft, false, true, -100.0f, 7.5f},
        SliderCase{"NotInteractable", Slider::Direction::LeftToRight, false, false, 100.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

class SliderTest : public UiFixture {};

TEST_F(SliderTest, AHandleGrabbedOffCentreDoesNotJumpAndFollowsTheValue) {
    GameObject& canvas = MakeCanvas();
    GameObject& go = MakeImage("Slider", canvas, {0, 0}, {400, 40});
    GameObject& area = MakeRect("Handle Slide Area", go, {0, 0}, {0, 0});
    area.GetComponent<RectTransform>()->anchorMin = {0, 0};
    area.GetComponent<RectTransform>()->anchorMax = {1, 1};
    RectTransform& handle = *MakeImage("Handle", area, {0, 0}, {20, 0}).GetComponent<RectTransform>();
    Slider& slider = go.AddComponent<Slider>();
    slider.maxValue = 10.0f;
    slider.handleRect = &handle;
    slider.SetValue(5.0f);
    EXPECT_NEAR(handle.screenCenter().x, 960.0f, 1e-3f);
    // The press lands 6 units off the handle's centre but inside its half width of 10. Reading the
    // pointer directly would make the value jump to 206 / 40 = 5.15; keeping the 6-unit grip
    // leaves it at 5, and the move to 46 then counts as 40, or 240 / 40 = 6.
    Input::FeedPointer({Phase::Down, Screen({6, 0}), 0});
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 5.0f);
    Input::FeedPointer({Phase::Move, Screen({46, 0}), 0});
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 6.0f);
    EXPECT_NEAR(handle.screenCenter().x, 960.0f + 40.0f, 1e-3f);
}

struct StickCase {
    const char* name;
    Joystick::AxisOptions axes;
    float deadZone;
    bool snap;
    glm::vec2 offset; // from the centre of a 200x200 base, canvas units, y up
    glm::vec2 expected;
};
void PrintTo(const StickCase& c, std::ostream* os) {
    *os << c.name;
}

class JoystickTest : public UiFixture, public ::testing::WithParamInterface<StickCase> {};

TEST_P(JoystickTest, ReportsTheDeflectionAndReturnsToCentreOnRelease) {
    const StickCase& c = GetParam();
    GameObject& canvas = MakeCanvas();
    GameObject& base = MakeImage("Stick", canvas, {0, 0}, {200, 200});
    RectTransform& knob = *MakeImage("Knob", base, {0, 0}, {60, 60}).GetComponent<RectTransform>();
    Joystick& stick = base.AddComponent<Joystick>();
    stick.axisOptions = c.axes;
    stick.deadZone = c.deadZone;
    stick.snapX = stick.snapY = c.snap;
    stick.handleRange = 0.5f;
    stick.handle = &knob;
    Input::FeedPointer({Phase::Down, Screen({0, 0}), 4});
    Frame();
    // The first movement counts, even under the drag threshold.
    Input::FeedPointer({Phase::Move, Screen(c.offset), 4});
    Frame();
    EXPECT_NEAR(stick.Horizontal(), c.expected.x, 1e-5f);
    EXPECT_NEAR(stick.Vertical(), c.expected.y, 1e-5f);
    // At full deflection the knob travels `handleRange` times the base's half width, 0.5 * 100 =
    // 50 units. Snapped cases skip the check, so the knob's place is left open there.
    if (!c.snap) {
        EXPECT_NEAR(knob.anchoredPosition.x, c.expected.x * 50.0f, 1e-3f);
        EXPECT_NEAR(knob.anchoredPosition.y, c.expected.y * 50.0f, 1e-3f);
    }
    Input::FeedPointer({Phase::Up, Screen(c.offset), 4});
    Frame();
    EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
    EXPECT_EQ(knob.anchoredPosition, glm::vec2(0.0f));
}

using Axes = Joystick::AxisOptions;
// Offsets are divided by the base's half width of 100. (300,400) is then 5 long and is cut to
// length 1, giving (0.6,0.8). (15,10) is 0.18 long and falls inside the 0.2 dead zone, while
// (30,40) at 0.5 comes out without rescaling. In the vertical-only case (90,10) counts as 0.1, so
// the axis is picked before the dead zone is applied. Snapping keeps both axes for (50,45) but
// drops the small one of (60,-10).
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickTest,
    ::testing::Values(
        StickCase{"Right", Axes::Both, 0.0f, false, {100, 0}, {1, 0}},
        StickCase{"SmallMovement", Axes::Both, 0.0f, false, {3, 4}, {0.03f, 0.04f}},
        StickCase{"PastTheRimIsNormalised", Axes::Both, 0.0f, false, {300, 400}, {0.6f, 0.8f}},
        StickCase{"InsideTheDeadZone", Axes::Both, 0.2f, false, {15, 10}, {0, 0}},
        StickCase{"PastTheDeadZoneKeepsTheRawValue", Axes::Both, 0.2f, false, {30, 40}, {0.3f, 0.4f}},
        StickCase{"HorizontalOnly", Axes::Horizontal, 0.0f, false, {30, 40}, {0.3f, 0}},
        StickCase{"VerticalOnly", Axes::Vertical, 0.0f, false, {30, 40}, {0, 0.4f}},
        StickCase{"DeadZoneAppliesToTheKeptAxis", Axes::Vertical, 0.2f, false, {90, 10}, {0, 0}},
        StickCase{"SnappedDiagonal", Axes::Both, 0.0f, true, {50, 45}, {1, 1}},
        StickCase{"SnappedNearlySideways", Axes::Both, 0.0f, true, {60, -10}, {1, 0}},
        StickCase{"SnappedSingleAxisIsItsSign", Axes::Vertical, 0.0f, true, {5, -20}, {0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

class JoystickHoldTest : public UiFixture {};

TEST_F(JoystickHoldTest, ASecondFingerIsIgnoredWhileTheFirstHoldsTheStick) {
    GameObject& canvas = MakeCanvas();
    Joystick& stick = MakeImage("Stick", canvas, {0, 0}, {200, 200}).AddComponent<Joystick>();
    Input::FeedPointer({Phase::Down, Screen({50, 0}), 1});
    // The second finger lands on the same base in the same frame. Had it taken over, the
    // horizontal reading would be 0 instead of 0.5, and its release below would end the hold.
    Input::FeedPointer({Phase::Down, Screen({0, -50}), 2});
    Frame();
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-5f);
    Input::FeedPointer({Phase::Up, Screen({0, -50}), 2});
    Frame();
    EXPECT_TRUE(stick.held());
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-5f);
}

/// A 400x300 list whose content, `contentHeight` high, starts with its top at the viewport's top.
struct ListFixture : UiFixture {
    void Build(float contentHeight, bool elastic) {
        GameObject& canvas = MakeCanvas();
        GameObject& view = MakeImage("List", canvas, {0, 0}, {400, 300});
        list = &view.AddComponent<ScrollView>();
        content = MakeRect("Content", view, {0, 0}, {0, contentHeight}).GetComponent<RectTransform>();
        // Anchors and pivot on the top edge make `anchoredPosition.y` the distance scrolled: 0 at
        // the top, growing as the content moves up, and negative when it is pulled down past the
        // top.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        list->content = content;
        list->elastic = elastic;
    }
    /// Content positions over `frames` frames.
    std::vector<float> Glide(int frames) {
        std::vector<float> ys;
        for (int i = 0; i < frames; ++i) {
            Frame();
            // Sampled after the frame, so the first entry is already one step on from the position
            // at the call.
            ys.push_back(content->anchoredPosition.y);
        }
        return ys;
    }
    ScrollView* list = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ListFixture, AFlungListGlidesOnWithDecayingSpeedAndStops) {
    Build(1200.0f, false);
    DragOverFrames(Screen({0, 0}), Screen({0, 100}), 5, false);
    // The release is fed without stepping a frame, so `released` is still the position under the
    // finger, and the first frame of the glide handles the Up event.
    Feed(Phase::Up, Screen({0, 100}));
    const float released = content->anchoredPosition.y;
    EXPECT_NEAR(released, 100.0f, 1e-3f);
    EXPECT_GT(list->velocity(), 0.0f);
    const std::vector<float> ys = Glide(300);
    float previousStep = ys[0] - released;
    EXPECT_GT(previousStep, 5.0f);
    for (size_t i = 1; i < ys.size(); ++i) {
        const float step = ys[i] - ys[i - 1];
        EXPECT_GE(step, 0.0f) << "frame " << i;
        EXPECT_LE(step, previousStep + 1e-4f) << "frame " << i;
        previousStep = step;
    }
    EXPECT_EQ(list->velocity(), 0.0f);
    EXPECT_GT(ys.back(), released + 100.0f);
    // The travel is 1200 - 300 = 900 units, so ending short of it shows that the speed ran out
    // rather than the list reaching its end.
    EXPECT_LT(ys.back(), 900.0f);
}

TEST_F(ListFixture, AClampedListStopsAtItsEnd) {
    Build(500.0f, false); // 200 units of travel
    // The drag covers 150 of the 200 units; the glide has to use up the other 50 and then lose its
    // speed at the end.
    DragOverFrames(Screen({0, 0}), Screen({0, 150}), 5);
    const std::vector<float> ys = Glide(120);
    for (float y : ys)
        EXPECT_LE(y, 200.0f + 1e-3f);
    EXPECT_NEAR(ys.back(), 200.0f, 1e-3f);
    EXPECT_EQ(list->velocity(), 0.0f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.0f, 1e-5f);
}

TEST_F(ListFixture, AnElasticListStretchesPastItsTopAndSpringsBack) {
    Build(1200.0f, true);
    Input::FeedPointer({Phase::Down, Screen({0, 0}), 0});
    Frame();
    Input::FeedPointer({Phase::Move, Screen({0, -100}), 0});
    Frame();
    const float stretched = content->anchoredPosition.y;
    EXPECT_LT(stretched, -10.0f);
    EXPECT_GT(stretched, -100.0f); // it gives less than the finger pulls
    Input::FeedPointer({Phase::Up, Screen({0, -100}), 0});
    Frame();
    const std::vector<float> ys = Glide(60);
    // About a second brings it back to within half a unit, which is 0.5 / 900 = 0.0006 of the
    // travel and so fits the tolerance of the next check.
    EXPECT_NEAR(ys.back(), 0.0f, 0.5f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

} // namespace
} // namespace engine::ui::testing

namespace engine::ui::testing {
namespace {

class WidgetCopyTest : public UiFixture {};

TEST_F(WidgetCopyTest, ACopiedWidgetDrivesItsOwnPartsNeverTheOriginals) {
    // The scene-file module's Instantiate hook points registered references (a slider's parts) at the copy.
    engine::data::ComponentRegistry::Shared();
    GameObject& canvas = MakeCanvas();
    Slider& slider = UiFactory::CreateSlider(canvas, "Volume", {0, 200}, {400, 40}, 0.0f, 10.0f, 5.0f);
    Joystick& stick = UiFactory::CreateJoystick(canvas, "Stick", {0, -200}, 200.0f);
    Button& button = UiFactory::CreateButton(canvas, "Start", "Start", {400, 0}, {200, 80});

    Slider& sliderCopy =
        *SceneManager::Instantiate(slider.gameObject(), &canvas.transform()).GetComponent<Slider>();
    ASSERT_TRUE(sliderCopy.handleRect);
    EXPECT_TRUE(sliderCopy.handleRect->transform().IsChildOf(sliderCopy.transform()));
    // Taken by value before the copy moves, so a handle shared by both sliders would show up as a
    // difference: the original stands at 5 of 10, while the copy goes to the far end, where the
    // anchor is 1.
    const glm::vec2 originalHandle = slider.handleRect->anchorMin;
    sliderCopy.SetValue(10.0f);
    EXPECT_EQ(slider.handleRect->anchorMin, originalHandle);
    EXPECT_FLOAT_EQ(sliderCopy.handleRect->anchorMin.x, 1.0f);

    // Parts the hook does not know stay the original's until the copy wakes, which lets go of them.
    Joystick& stickCopy =
        *SceneManager::Instantiate(stick.gameObject(), &canvas.transform()).GetComponent<Joystick>();
    // The copied stick is expected to end up without a handle, whereas the copied button below has
    // the Graphic on its own object as its target.
    EXPECT_FALSE(stickCopy.handle);
    Button& buttonCopy =
        *SceneManager::Instantiate(button.gameObject(), &canvas.transform()).GetComponent<Button>();
    ASSERT_TRUE(buttonCopy.targetGraphic);
    EXPECT_EQ(buttonCopy.targetGraphic.Get(), buttonCopy.gameObject().GetComponent<Graphic>());
}

} // namespace
} // namespace engine::ui::testing
