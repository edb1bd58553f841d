/*
 * Builds the demo panel in a registered scene, lays it out on a 1280 x 720 canvas and drives its
 * button, slider and stick in turn with pointer input. After each input a frame has to run before
 * the test reads the label that mirrors the control.
 */
#include "engine/ui/samples/DemoUiPanel.h"

#include "engine/core/Scene.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui::testing {
namespace {

class DemoUiPanelTest : public UiFixture {};

TEST_F(DemoUiPanelTest, ItsButtonSliderAndStickWorkThroughRealPointers) {
    SceneManager::Register(0, "Demo", [](engine::core::Scene& scene) {
        DemoUiPanel::AddTo(scene);
        return true;
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    RectTransform::SetCanvasSize({1280, 720});

    ASSERT_EQ(EventSystem::Click(*SceneManager::FindObject("DemoButton")), std::nullopt);
    Frame();
    EXPECT_EQ(SceneManager::FindObject("DemoClicks")->GetComponent<Text>()->text, "Pressed 1 time");

    GameObject& sliderObject = *SceneManager::FindObject("DemoSlider");
    const Rect track = sliderObject.GetComponent<RectTransform>()->screenRect();
    // One unit inside the left edge the press still lands on the track, yet the value has to read
    // exactly 0.
    Feed(PointerEvent::Phase::Down, {track.min.x + 1.0f, track.center().y});
    Frame();
    EXPECT_FLOAT_EQ(sliderObject.GetComponent<Slider>()->value(), 0.0f);
    EXPECT_EQ(SceneManager::FindObject("DemoValue")->GetComponent<Text>()->text, "Value 0.00");
    Feed(PointerEvent::Phase::Up, {track.min.x + 1.0f, track.center().y});

    GameObject& stickObject = *SceneManager::FindObject("DemoStick");
    const glm::vec2 centre = stickObject.GetComponent<RectTransform>()->screenCenter();
    Feed(PointerEvent::Phase::Down, centre, 2);
    // The push goes far past the stick's reach, so the axis stops at 1. An offset towards negative
    // y counts as up, hence +1.00.
    Feed(PointerEvent::Phase::Move, centre + glm::vec2(0.0f, -400.0f), 2);
    Frame();
    EXPECT_FLOAT_EQ(stickObject.GetComponent<Joystick>()->Vertical(), 1.0f);
    EXPECT_EQ(SceneManager::FindObject("DemoStickReadout")->GetComponent<Text>()->text, "+0.00  +1.00");
}

} // namespace
} // namespace engine::ui::testing
