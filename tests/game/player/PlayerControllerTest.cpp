/*
 * Feeds keys, mouse moves and look drags to a built player body, runs frames, and compares the
 * resulting position, angles, game state and cursor mode with worked values. Input fed before
 * Frames() takes effect while those frames run, so a test reads the "before" value, runs the
 * frames, then reads again. Standing() prepares the usual starting point, a grounded body in
 * GameState::Main; the ledge test builds its own ground instead. Game state is changed through
 * static calls, so tests that visit several states put it back to Main by hand.
 */
#include "game/player/PlayerController.h"
#include "engine/core/Application.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/PointerEventData.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/InteractableObject.h"
#include "game/player/InteractableObjectsDetector.h"
#include "game/player/LookJoystick.h"
#include "tests/game/player/PlayFixture.h"

#include <cmath>

using engine::input::Input;
using engine::input::Key;
using scripts::general::GameState;
using scripts::general::GameStateManager;
using scripts::objects::InventoryManager;
using scripts::objects::InventoryState;

namespace {

class CountingTarget : public scripts::objects::InteractableObject {
public:
    void Interact() override { ++interactions; }
    int interactions = 0;
};

class PlayerControllerTest : public PlayFixture {
protected:
    /// The body on a floor at `yaw`, settled on the ground, in free play.
    scripts::player::Player& Standing(float yaw = 0.0f) {
        // The body starts at height 1 and the floor's top is at 0, so the ground has to exist
        // before the frames below let it drop. House() must also precede Body(), which
        // dereferences the build that House() creates.
        Floor();
        House({0.0f, 1.0f, 0.0f}, yaw);
        scripts::player::Player& player = Body();
        GameStateManager::UpdateState(GameState::Main);
        Frames(10);
        return player;
    }
    InventoryManager& Inventory() {
        auto& panel = Make("Inventory");
        panel.AddComponent<engine::ui::RectTransform>();
        return panel.AddComponent<InventoryManager>();
    }
    // Dereferences the lookup without a check, so it is valid only for a player whose own object
    // carries the controller, as the one from Body() does.
    static scripts::player::PlayerController& Controller(scripts::player::Player& p) {
        return *p.gameObject().GetComponent<scripts::player::PlayerController>();
    }
    /// Horizontal distance walked during one frame with `keys` held, in units of speed × frame time.
    float OneFrameWalk(scripts::player::Player& p, std::initializer_list<Key> keys) {
        for (Key k : keys)
            Input::FeedKey(k, true);
        // Taken after the keys go down but before the frame runs, so the difference covers exactly
        // one frame of walking.
        const glm::vec3 before = p.transform().position();
        Frames(1);
        for (Key k : keys)
            Input::FeedKey(k, false);
        const glm::vec3 moved = p.transform().position() - before;
        // Height is dropped so that a downward pull does not count as walking. A result of 1 means
        // speed / 60 metres in the frame; m = (1, 0, 1) gives 1.414.
        return glm::length(glm::vec2(moved.x, moved.z)) / (Controller(p).speed / 60.0f);
    }
};

// The limit looks at signed components, not at the length, so the same two keys give different
// speeds by heading. At yaw 45 forward (0.707, 0, 0.707) plus right (0.707, 0, -0.707) is (1.414,
// 0, 0), which is above 1; at yaw 225 both vectors flip and -1.414 passes.
TEST_F(PlayerControllerTest, DiagonalWalksAreShortenedOnlyWhenAComponentExceedsOne) {
    struct Case {
        float yaw;
        float walked; // |m| for W + D
    } cases[] = {
        {0.0f, std::sqrt(2.0f)},   // m = (1, 0, 1): nothing above 1, kept
        {45.0f, 1.0f},             // m = (1.414, 0, 0): shortened to length 1
        {225.0f, std::sqrt(2.0f)}, // m = (-1.414, 0, 0): negative, kept
    };
    for (const Case& c : cases) {
        scripts::player::Player& p = Standing(c.yaw);
        EXPECT_NEAR(OneFrameWalk(p, {Key::W, Key::D}), c.walked, 0.02f) << "yaw " << c.yaw;
        EXPECT_NEAR(OneFrameWalk(p, {Key::W}), 1.0f, 0.02f) << "yaw " << c.yaw;
        // Rebuilds the scene for the next yaw. The player reference is dead after this, which is
        // why it is fetched again inside the loop.
        Fresh();
    }
}

TEST_F(PlayerControllerTest, OffALedgeTheBodyFallsTwiceItsSpeedWithoutShortening) {
    // Standing() is not used because its 40 m floor would catch the body. This slab reaches from z
    // -1 to z 1 with its top at height 0.
    Box("Ledge", {0.0f, -0.1f, 0.0f}, {2.0f, 0.2f, 2.0f});
    House({0.0f, 1.0f, 0.0f}, 0.0f);
    scripts::player::Player& p = Body();
    GameStateManager::UpdateState(GameState::Main);
    Frames(5);
    Input::FeedKey(Key::W, true);
    Seconds(1.0); // off the edge at z 1
    const float y0 = p.transform().position().y;
    // W stays down through the measured frame, so the forward part is still in m while the fall is
    // read.
    Frames(1);
    Input::FeedKey(Key::W, false);
    const float fall = y0 - p.transform().position().y;
    EXPECT_GT(p.transform().position().z, 1.0f);
    // m = forward - 2 up = (0, -2, 1): no component above 1, so the fall is 2 × speed × frame time.
    EXPECT_NEAR(fall, 2.0f * Controller(p).speed / 60.0f, 1e-3f);
}

// Pitch is the drag divided by 5. A drag of -326 gives 65.2, past the limit, and lands on 64,
// while -325 gives exactly 65 and is kept. Upward angles wrap below 360: 330 gives 294, which
// snaps to 296, and 325 stays at 295.
TEST_F(PlayerControllerTest, PitchPastSixtyFiveDegreesSnapsOneDegreeInside) {
    struct Case {
        float dragUp; // look-area drag, pixels upwards
        float pitch;
    } cases[] = {
        {-350.0f, 64.0f}, {-326.0f, 64.0f}, {-325.0f, 65.0f}, {-320.0f, 64.0f},
        {350.0f, 296.0f}, {330.0f, 296.0f}, {325.0f, 295.0f}, {0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        scripts::player::Player& p = Standing();
        auto& look = Make("LookArea").AddComponent<scripts::player::LookJoystick>();
        Frames(1);
        engine::ui::PointerEventData drag;
        drag.delta = {0.0f, -c.dragUp}; // screen pixels run downwards
        // Called directly, so pointer routing and the drag threshold have no part in the angle.
        look.OnDrag(drag);
        Frames(1);
        const glm::vec3 view = p.cam->transform().localEulerAngles();
        EXPECT_NEAR(view.x, c.pitch, 0.01f) << "drag " << c.dragUp;
        // Shifting by 180 around the fmod maps an angle such as 359.99 to -0.01, so tiny errors on
        // either side of zero pass.
        EXPECT_NEAR(std::fmod(view.y + 180.0f, 360.0f) - 180.0f, 0.0f, 0.01f)
            << "the camera never turns sideways";
        EXPECT_NEAR(std::fmod(view.z + 180.0f, 360.0f) - 180.0f, 0.0f, 0.01f) << "nor rolls";
        Fresh();
    }
}

TEST_F(PlayerControllerTest, TheLookAreaAndTheMouseTurnTheBody) {
    scripts::player::Player& p = Standing();
    auto& look = Make("LookArea").AddComponent<scripts::player::LookJoystick>();
    Frames(1);
    engine::ui::PointerEventData drag;
    drag.delta = {40.0f, 0.0f};
    look.OnDrag(drag);
    drag.delta = {100.0f, 0.0f}; // a later drag of the same frame replaces the earlier one
    look.OnDrag(drag);
    Frames(1);
    EXPECT_NEAR(p.transform().eulerAngles().y, 20.0f, 0.01f); // 100 px / 5
    // Mouse look adds to the yaw already reached, hence the 20 degrees kept in the expected value
    // below.
    Input::FeedMouseMove({50.0f, 0.0f});
    Frames(1);
    // 50 px of mouse are 5 "Mouse X" units, times the body's mouse-look factor.
    EXPECT_NEAR(p.transform().eulerAngles().y, 20.0f + 5.0f * Controller(p).camSpeed, 0.01f);
}

TEST_F(PlayerControllerTest, AnOpenInventoryStopsWalkingButNotTheUseAndTabKeys) {
    scripts::player::Player& p = Standing();
    InventoryManager& inventory = Inventory();
    // Yaw 0 faces +z, so the box stands straight ahead of the body at 1.6 m height. The scan is
    // requested after the target has been created.
    auto& target = Box("Target", {0.0f, 1.6f, 2.0f}, {0.5f, 0.5f, 0.2f}).AddComponent<CountingTarget>();
    scripts::player::InteractableObjectsDetector::DoScan();
    Frames(1);
    inventory.ToggleInventoryVisible();
    Seconds(0.2);
    const glm::vec3 before = p.transform().position();
    Input::FeedKey(Key::W, true);
    Frames(10);
    Input::FeedKey(Key::W, false);
    // The panel is open, so ten frames of W must leave the body in place. The same ten frames at
    // the end of the test, with the panel hidden, must carry it more than 0.2 m.
    EXPECT_NEAR(glm::distance(p.transform().position(), before), 0.0f, 1e-4f);
    Press(Key::Escape);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Main)) << "no pause while the panel is open";
    Press(Key::E);
    EXPECT_EQ(target.interactions, 1);
    Press(Key::Tab);
    EXPECT_TRUE(inventory.StateIs(InventoryState::Hidden));
    Input::FeedKey(Key::W, true);
    Frames(10);
    Input::FeedKey(Key::W, false);
    EXPECT_GT(p.transform().position().z, before.z + 0.2f);
}

TEST_F(PlayerControllerTest, EscapeAndIWorkOnlyUnderControl) {
    Standing();
    // Both keys are pressed before the single check, so neither may move the game out of the state
    // under test.
    for (GameState state : {GameState::Hint, GameState::Hide, GameState::InventoryCloseUp}) {
        GameStateManager::UpdateState(state);
        Press(Key::Escape);
        Press(Key::I);
        EXPECT_TRUE(GameStateManager::NowIs(state)) << scripts::general::ToString(state);
    }
    GameStateManager::UpdateState(GameState::Main);
    Press(Key::I);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Hint));
    GameStateManager::UpdateState(GameState::Main);
    Press(Key::Escape);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Pause));
}

TEST_F(PlayerControllerTest, TheCursorIsLockedExactlyWhileTheBodyIsUnderControl) {
    Standing();
    EXPECT_EQ(Input::cursorLockState(), engine::input::CursorLockMode::Locked);
    EXPECT_FALSE(Input::cursorVisible());
    GameStateManager::UpdateState(GameState::Pause);
    // The cursor is read after a frame has run in the new state.
    Frames(1);
    EXPECT_EQ(Input::cursorLockState(), engine::input::CursorLockMode::Confined);
    EXPECT_TRUE(Input::cursorVisible());
}

} // namespace
