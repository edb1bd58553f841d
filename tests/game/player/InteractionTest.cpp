/*
 * Checks which object the player can use, when the hand button shows it and what using it does.
 * The detector casts along the view at intervals of game time and keeps the object it found; the
 * button and the use action both work from that result. The tests therefore place slabs ahead of
 * the eye and wait 0.15 s, long enough for the next scan, before they look.
 */
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/CanvasGroup.h"
#include "game/monster/VeskDoorOpener.h"
#include "game/player/HandButton.h"
#include "game/player/InteractableObject.h"
#include "game/player/InteractableObjectsDetector.h"
#include "tests/game/player/PlayFixture.h"

using scripts::general::GameState;
using scripts::general::GameStateManager;
using scripts::player::InteractableObjectsDetector;

namespace {

// Counts its uses, so a test can tell one use from none or from several.
class Target : public scripts::objects::InteractableObject {
public:
    void Interact() override { ++interactions; }
    int interactions = 0;
};

/// The body at the origin looking along +z from eye height 1.6, scanning, with the hand button on screen.
class InteractionTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Floor();
        House();
        Body();
        auto& hand = Make("HandButton", &build->canvas.transform());
        hand.AddComponent<engine::ui::RectTransform>();
        button = &hand.AddComponent<scripts::ui::game::HandButton>();
        GameStateManager::UpdateState(GameState::Main);
        // Scans once with the scene still empty and play already announced, so each test starts
        // with nothing found.
        InteractableObjectsDetector::DoScan();
        Frames(1);
    }
    /// A slab facing the player with its near face `distance` metres ahead of the eye.
    static engine::core::GameObject& Slab(const char* name, float distance) {
        // The slab is 0.2 m thick, so its centre lies 0.1 m behind the wanted near face: for 4.9 m
        // the centre is at 5.0.
        return Box(name, {0.0f, 1.6f, distance + 0.1f}, {1.0f, 1.0f, 0.2f});
    }
    // Demands both values, so a button that is visible but cannot be pressed, or the reverse, does
    // not count as shown.
    bool ButtonShows() const { return button->group->alpha == 1.0f && button->group->interactable; }
    scripts::ui::game::HandButton* button = nullptr;
};

TEST_F(InteractionTest, WhatIsFoundDependsOnReachWallsAndWhereTheInteractableSits) {
    struct Case {
        const char* what;
        float distance;
        bool wallInFront;
        // The search goes from the hit object down to its children but not up to its parent. An
        // object that also carries the monster's door opener is passed over, even with an
        // interactable of its own.
        enum { Here, OnChild, OnParent, OnDoorwayVolume } where;
        bool found;
    } cases[] = {
        {"4.9 m away", 4.9f, false, Case::Here, true},
        {"5.1 m away", 5.1f, false, Case::Here, false},
        {"behind a wall", 3.0f, true, Case::Here, false},
        {"on a child of the hit object", 3.0f, false, Case::OnChild, true},
        {"on the hit object's parent", 3.0f, false, Case::OnParent, false},
        {"under the monster's doorway volume", 3.0f, false, Case::OnDoorwayVolume, false},
    };
    for (const Case& c : cases) {
        engine::core::GameObject& hit = Slab("Hit", c.distance);
        Target* target = nullptr;
        if (c.where == Case::Here) target = &hit.AddComponent<Target>();
        if (c.where == Case::OnChild) target = &Make("Handle", &hit.transform()).AddComponent<Target>();
        if (c.where == Case::OnParent) {
            auto& door = Make("Door");
            hit.transform().SetParent(&door.transform());
            target = &door.AddComponent<Target>();
        }
        if (c.where == Case::OnDoorwayVolume) {
            target = &hit.AddComponent<Target>();
            hit.AddComponent<scripts::vesk::VeskDoorOpener>();
        }
        // Stands at 2 m, between the eye and the target at 3 m, and has no interactable, so the
        // ray ends there with nothing found.
        if (c.wallInFront) Slab("Wall", 2.0f);
        Seconds(0.15);
        EXPECT_EQ(InteractableObjectsDetector::current() == target, c.found) << c.what;
        EXPECT_EQ(ButtonShows(), c.found) << c.what;
        // Called in the failing cases too, where it must leave the target untouched.
        InteractableObjectsDetector::Interact();
        EXPECT_EQ(target->interactions, c.found ? 1 : 0) << c.what;
        Fresh();
    }
}

TEST_F(InteractionTest, RaysPassTheIgnoreRaycastLayer) {
    // Lies 2 m nearer than the item and right in the ray's path, so the item can be found only if
    // the layer is skipped.
    Slab("DoorwayVolume", 1.0f).SetLayer(engine::physics::LayerMask::kIgnoreRaycastLayer);
    auto& target = Slab("Item", 3.0f).AddComponent<Target>();
    Seconds(0.15);
    EXPECT_EQ(InteractableObjectsDetector::current(), &target);
}

TEST_F(InteractionTest, TheButtonFollowsAGameStateChangeOnlyAtTheNextScan) {
    Slab("Item", 3.0f).AddComponent<Target>();
    Seconds(0.15);
    ASSERT_TRUE(ButtonShows());
    // The pause stops game time: the button keeps its look although it may no longer show.
    GameStateManager::UpdateState(GameState::Pause);
    engine::core::Time::SetTimeScale(0.0f);
    EXPECT_FALSE(button->canShowNow());
    // Frames keep running but game time stands still, so no scan falls due and the old look
    // remains.
    Seconds(1.0);
    EXPECT_TRUE(ButtonShows());
    engine::core::Time::SetTimeScale(1.0f);
    // With time running again the next scan comes within 0.15 s, and only then does the button
    // follow the Pause state.
    Seconds(0.15);
    EXPECT_FALSE(ButtonShows());
    // Hiding in a wardrobe allows acting again, from the next scan on.
    GameStateManager::UpdateState(GameState::Hide);
    // No frame has run since the change, so the button must still be hidden.
    EXPECT_FALSE(ButtonShows());
    Seconds(0.15);
    EXPECT_TRUE(ButtonShows());
}

TEST_F(InteractionTest, TheUseKeyActsOnTheTargetInFreePlayButNotAfterDeath) {
    auto& target = Slab("Item", 3.0f).AddComponent<Target>();
    Seconds(0.15);
    Press(engine::input::Key::E);
    EXPECT_EQ(target.interactions, 1);
    // The target stays in front of the player, so only the state can keep the second key press
    // from counting.
    GameStateManager::UpdateState(GameState::Killed);
    Press(engine::input::Key::E);
    EXPECT_EQ(target.interactions, 1);
}

} // namespace
