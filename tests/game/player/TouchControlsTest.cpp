/*
 * Checks the on-screen sticks by pressing and dragging raw pointers at screen positions, with the
 * application configured as a phone or not. Hud() builds the scene in a fixed order:
 * configuration, floor, house, body, HUD, then free play. The tests then look up HUD objects by
 * name, read their CanvasGroup for visibility, and watch the body for walking and turning. Pointer
 * ids keep the fingers apart.
 */
#include "engine/core/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "game/inventory/InventoryHudBuilder.h"
#include "game/player/JoystickLayout.h"
#include "game/player/MoveJoystick.h"
#include "tests/game/player/PlayFixture.h"

using engine::input::PointerEvent;
using scripts::general::GameState;
using scripts::general::GameStateManager;

namespace {

/// The house's HUD over a body on a floor, run as on a phone or not.
class TouchControlsTest : public PlayFixture {
protected:
    // The phone flag is set before anything is built. BuildInventoryHud works on the build made by
    // House(), so it cannot be called earlier.
    scripts::player::Player& Hud(bool mobile) {
        engine::core::Application::Configure({mobile, false, false, true, ""});
        Floor();
        House();
        scripts::player::Player& player = Body();
        scripts::objects::BuildInventoryHud(*build);
        GameStateManager::UpdateState(GameState::Main);
        Frames(10);
        return player;
    }
    // Gives null both when the object is absent and when it has no CanvasGroup, so a caller should
    // rule out null before reading alpha.
    static engine::ui::CanvasGroup* GroupOf(const char* name) {
        engine::core::GameObject* o = engine::core::SceneManager::FindObject(name);
        return o ? o->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    }
    // Has no null check: the named object must exist and carry a RectTransform.
    static glm::vec2 CentreOf(const char* name) {
        return engine::core::SceneManager::FindObject(name)
            ->GetComponent<engine::ui::RectTransform>()
            ->screenCenter();
    }
};

TEST_F(TouchControlsTest, OffAPhoneTheSticksNeverShow) {
    scripts::player::Player& p = Hud(false);
    ASSERT_NE(GroupOf("JoystickLayout"), nullptr);
    // Main comes twice, so returning to free play from another state must not bring the sticks up
    // either.
    for (GameState state : {GameState::Main, GameState::Hide, GameState::Main}) {
        GameStateManager::UpdateState(state);
        Frames(1);
        EXPECT_EQ(GroupOf("JoystickLayout")->alpha, 0.0f);
        EXPECT_FALSE(GroupOf("JoystickLayout")->blocksRaycasts);
    }
    // A press where the stick would be does not walk the body.
    const glm::vec3 before = p.transform().position();
    // The stick's object can still be found while hidden, which lets the press land exactly where
    // a phone user would touch.
    const glm::vec2 stick = CentreOf("MoveJoystick");
    Pointer(PointerEvent::Phase::Down, stick);
    Frames(1);
    Pointer(PointerEvent::Phase::Move, stick + glm::vec2(0.0f, -150.0f));
    Frames(20);
    Pointer(PointerEvent::Phase::Up, stick + glm::vec2(0.0f, -150.0f));
    Frames(1);
    EXPECT_NEAR(glm::distance(p.transform().position(), before), 0.0f, 1e-3f);
}

TEST_F(TouchControlsTest, OnAPhoneTheStickWalksAndTheLookAreaTurnsInFreePlayOnly) {
    scripts::player::Player& p = Hud(true);
    EXPECT_EQ(GroupOf("JoystickLayout")->alpha, 1.0f);
    EXPECT_EQ(GroupOf("MoveJoystick")->alpha, 1.0f);
    const glm::vec2 stick = CentreOf("MoveJoystick");
    const glm::vec3 before = p.transform().position();
    Pointer(PointerEvent::Phase::Down, stick, 1);
    Frames(1);
    Pointer(PointerEvent::Phase::Move, stick + glm::vec2(0.0f, -150.0f), 1); // pushed fully forward
    Frames(30);
    // Thirty frames are half a second, so the push has to move the body faster than 1 m/s. Screen
    // y runs downwards, which makes the -150 offset a push forward, along +z at yaw 0.
    EXPECT_GT(p.transform().position().z - before.z, 0.5f);
    EXPECT_NEAR(p.transform().position().x, before.x, 0.01f);
    Pointer(PointerEvent::Phase::Up, stick + glm::vec2(0.0f, -150.0f), 1);
    Frames(1);

    // A second finger drags over the look area: 100 pixels to the right turn the body 20 degrees.
    Pointer(PointerEvent::Phase::Down, {1500.0f, 500.0f}, 2);
    Frames(1);
    Pointer(PointerEvent::Phase::Move, {1530.0f, 500.0f}, 2); // past the drag threshold: the first drag
    Frames(1);
    // Read after the first drag, so whatever that one turned is left out. The next move goes from
    // 1530 to 1630, 100 pixels, and 100 / 5 is 20 degrees.
    const float yaw = p.transform().eulerAngles().y;
    Pointer(PointerEvent::Phase::Move, {1630.0f, 500.0f}, 2);
    Frames(1);
    Pointer(PointerEvent::Phase::Up, {1630.0f, 500.0f}, 2);
    Frames(1);
    EXPECT_NEAR(p.transform().eulerAngles().y - yaw, 20.0f, 0.01f);

    GameStateManager::UpdateState(GameState::Pause);
    // No frame runs between the state change and these checks, so the stick must be hidden within
    // UpdateState itself.
    EXPECT_EQ(GroupOf("MoveJoystick")->alpha, 0.0f);
    EXPECT_FALSE(GroupOf("MoveJoystick")->interactable);
}

} // namespace
