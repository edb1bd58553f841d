/*
 * Sends raw keyboard, mouse, touch and controller events into an InputRouter and checks what the
 * static Input class reports. Events are given first, then Frame() starts a new frame, and only
 * then are axes, keys and pointer events read. Input and Time are shared by the whole process, so
 * the fixture resets them around the tests.
 */
#include "engine/platform/InputRouter.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace engine::platform {
namespace {

using engine::input::ControllerButton;
using engine::input::CursorLockMode;
using engine::input::Input;
using engine::input::Key;
using engine::input::PointerEvent;
using Phase = InputRouter::TouchPhase;

class InputRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // Set separately because Input::Reset leaves the cursor's lock and visibility alone, as
        // the last test checks.
        Input::SetCursorLockState(CursorLockMode::None);
        Input::SetCursorVisible(true);
        engine::core::Time::Reset();
    }
    void TearDown() override {
        Input::Reset();
        // Without this, a lock set by one test would stay on for whatever runs next in the
        // process.
        Input::SetCursorLockState(CursorLockMode::None);
    }
    // Starts a frame of 1/60 s. The stick look check relies on that length.
    static void Frame() {
        engine::core::Time::BeginFrame(1.0f / 60.0f);
        Input::BeginFrame();
    }
    InputRouter router;
};

TEST_F(InputRouterTest, KeysAndSticksDriveTheMovementAxes) {
    struct Case {
        std::vector<Key> held;
        glm::vec2 stick;
        float horizontal;
        float vertical;
    };
    // Opposite keys cancel, so A with D gives 0. W together with a fully pushed stick would add up
    // to 2 and is held to 1.
    const Case cases[] = {
        {{Key::W}, {0, 0}, 0, 1},         {{Key::S, Key::D}, {0, 0}, 1, -1},
        {{Key::A, Key::D}, {0, 0}, 0, 0}, {{Key::Left, Key::Up}, {0, 0}, -1, 1},
        {{}, {0.1f, -0.15f}, 0, 0},      // inside the dead zone
        {{}, {1.0f, 0.0f}, 1, 0},        // full right
        {{}, {0.0f, -1.0f}, 0, 1},       // pushed away (controllers report up as negative)
        {{Key::W}, {0.0f, -1.0f}, 0, 1}, // clamped
    };
    for (const Case& c : cases) {
        // A new router for each case, so that held keys and stick positions do not carry over from
        // the one before.
        InputRouter r;
        Input::Reset();
        for (Key k : c.held)
            r.Key(k, true, false);
        r.ControllerAxis(InputRouter::StickAxis::LeftX, c.stick.x);
        r.ControllerAxis(InputRouter::StickAxis::LeftY, c.stick.y);
        Frame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.horizontal, 1e-5f) << c.stick.x << " " << c.held.size();
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.vertical, 1e-5f) << c.stick.y << " " << c.held.size();
    }
    // Still 0 although the last case's key and stick are held.
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
}

TEST_F(InputRouterTest, MouseAndRightStickDriveTheLookAxes) {
    router.MouseMotion({100, 100}, {20, -10});
    // Movements within one frame add up: 20 + 10 = 30 across, and -10 + 0 upwards.
    router.MouseMotion({110, 100}, {10, 0});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30.0f * Input::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 10.0f * Input::kMouseAxisPerPixel); // moving up is positive
    EXPECT_EQ(Input::mousePosition(), glm::vec2(110, 100)); // hovering moves the pointer position
    EXPECT_TRUE(Input::pointerEvents().empty());
    Frame();
    // Mouse movement counts for one frame only; with no new motion the axis returns to 0.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    // A full right stick turns at the same rate whatever the frame rate.
    router.ControllerAxis(InputRouter::StickAxis::RightX, 1.0f);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), Input::kStickLookPerSecond / 60.0f, 1e-4f);
}

TEST_F(InputRouterTest, TouchesBecomeNumberedPointersAndStrangersAreIgnored) {
    router.MouseButton(1, true, {5, 5});
    // System finger ids can be any number, while pointers are numbered from 1, after the mouse at
    // 0. Finger 9001 becomes 1 and 42 becomes 2. Finger 777 adds no events, which leaves five in
    // all.
    router.Touch(9001, Phase::Down, {10, 10});
    router.Touch(42, Phase::Down, {20, 20});
    router.Touch(777, Phase::Move, {1, 1}); // never went down
    router.Touch(777, Phase::Up, {1, 1});
    router.Touch(9001, Phase::Up, {11, 11});
    router.Touch(5, Phase::Down, {30, 30}); // takes the freed first slot
    Frame();
    const auto& ev = Input::pointerEvents();
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].id, 0); // the mouse
    EXPECT_EQ(ev[1].id, 1);
    EXPECT_EQ(ev[2].id, 2);
    EXPECT_EQ(ev[3].phase, PointerEvent::Phase::Up);
    EXPECT_EQ(ev[3].id, 1);
    EXPECT_EQ(ev[4].id, 1);
    // Finger 42 keeps its number although a lower one was freed in the meantime; a finger that has
    // been lifted gives -1.
    EXPECT_EQ(router.PointerOf(42), 2);
    EXPECT_EQ(router.PointerOf(9001), -1);
    // More fingers than pointers: the extra ones are not followed.
    for (int i = 0; i < 20; ++i)
        router.Touch(100 + i, Phase::Down, {0, 0});
    EXPECT_EQ(router.PointerOf(119), -1);
}

TEST_F(InputRouterTest, ControllerButtonsPressKeysAndFocusLossLetsEverythingGo) {
    router.ControllerButton(ControllerButton::A, true);
    router.ControllerButton(ControllerButton::X, true);
    router.Key(Key::W, true, false);
    router.Key(Key::W, true, true); // auto-repeat adds nothing
    router.MouseButton(1, true, {3, 4});
    router.Touch(1, Phase::Down, {5, 6});
    router.ControllerAxis(InputRouter::StickAxis::LeftY, -1.0f);
    Frame();
    // Controller button A acts as key E and X as key I, so game code that reads keys needs nothing
    // extra for a controller.
    EXPECT_TRUE(Input::GetKeyDown(Key::E));
    EXPECT_TRUE(Input::GetKey(Key::I));
    EXPECT_TRUE(Input::GetKey(Key::W));
    // Lets go of keys, pointers and the stick at once. The releases are seen as normal Up events
    // after the next Frame().
    router.FocusLost();
    Frame();
    for (Key k : {Key::E, Key::I, Key::W})
        EXPECT_TRUE(Input::GetKeyUp(k)) << static_cast<int>(k);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    // One Up for the mouse and one for the finger.
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    for (const PointerEvent& e : Input::pointerEvents())
        EXPECT_EQ(e.phase, PointerEvent::Phase::Up);
    EXPECT_EQ(engine::input::ControllerKey(ControllerButton::Start), Key::Escape);
    EXPECT_EQ(engine::input::ControllerKey(ControllerButton::Y), Key::Tab);
}

TEST_F(InputRouterTest, CursorLockModesAndVisibility) {
    Input::SetCursorLocked(true);
    EXPECT_EQ(Input::cursorLockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Input::cursorVisible()); // a locked cursor never shows
    Input::SetCursorLockState(CursorLockMode::Confined);
    EXPECT_FALSE(Input::cursorLocked());
    // Locking hid the cursor without changing the visibility setting, so it shows again as soon as
    // the lock is only Confined.
    EXPECT_TRUE(Input::cursorVisible());
    Input::SetCursorVisible(false);
    Input::Reset(); // scene changes keep the cursor as the game set it
    EXPECT_EQ(Input::cursorLockState(), CursorLockMode::Confined);
    EXPECT_FALSE(Input::cursorVisible());
}

} // namespace
} // namespace engine::platform
