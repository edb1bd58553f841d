/*
 * Checks hiding in a wardrobe: using it switches the game to Hide, swaps the player's camera for
 * the cut-scene camera, swings the doors and flies the camera inside, and a second use reverses
 * this. The shared fixture builds the player, camera, wardrobe and a counter of returns to play.
 * The tests then sample door angles and camera position at moments around the roughly one-second
 * flight. The last test adds the monster, to show that hiding protects the player until the flight
 * back ends.
 */
#include "game/core/IOnGameStateChanged.h"
#include "game/monster/WardrobeToHide.h"
#include "tests/game/monster/MonsterWorld.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

using scripts::general::GameState;
using scripts::general::GameStateManager;
using scripts::objects::WardrobeToHide;
using scripts::vesk::Vesk;
using scripts::vesk::VeskState;

namespace {

// Listens to state changes like any game component, so a return to play announced twice would show
// up as 2.
class MainCount : public engine::core::Component, public scripts::bindings::IOnGameStateChanged {
public:
    void OnGameStateChanged(GameState s) override { mains += s == GameState::Main ? 1 : 0; }
    int mains = 0;
};

/// Degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // A rotation and its negated quaternion are the same turn, hence the absolute value. The cap
    // at 1 keeps rounding from pushing acos outside its domain, which would give NaN. A dot
    // product of 0.7071 yields 45 degrees doubled, so 90.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

float LocalYaw(const engine::core::Transform& leaf) {
    const float yaw = leaf.localEulerAngles().y;
    // Maps angles to the range from -180 to 180, so a door swung to 260 reads as -100 and left and
    // right can be compared by sign.
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

class WardrobeWorld : public MonsterWorld {
protected:
    void SetUp() override {
        MonsterWorld::SetUp();
        player = &MakePlayer({0.0f, 1.0f, -2.0f}); // facing the wardrobe's front
        camera = &MakeCutSceneCamera();
        wardrobe = &scripts::vesk::CreateWardrobe(Make("House"), "Wardrobe", {0.0f, 1.1f, 0.0f}, 180.0f);
        count = &Make("Count").AddComponent<MainCount>();
        Frames(1);
        GameStateManager::UpdateState(GameState::Main);
        // Cleared after the switch to Main above, so only later returns to play are counted.
        count->mains = 0;
    }
    int WardrobeSounds() const {
        int n = 0;
        for (const auto& e : Trace("sound"))
            if (e["path"] == "sounds/wardrobe") ++n;
        return n;
    }
    // These pointers are null until SetUp has built the scene.
    scripts::player::Player* player = nullptr;
    scripts::history::SecondCameraManager* camera = nullptr;
    WardrobeToHide* wardrobe = nullptr;
    MainCount* count = nullptr;
};

TEST_F(WardrobeWorld, EnteringOpensTheDoorsLeavesTheLeftAjarAndTheCameraGlidesInside) {
    wardrobe->Interact();
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Hide));
    EXPECT_TRUE(camera->cam->gameObject().activeSelf());
    EXPECT_FALSE(player->cam->gameObject().activeSelf());
    EXPECT_EQ(WardrobeSounds(), 1);
    const auto sound = Trace("sound").back();
    // The sound must come from the wardrobe at z 0 and height 1.1, not from the player, who stands
    // at z -2.
    EXPECT_NEAR(sound["pos"][2].get<float>(), 0.0f, 1e-3f);
    EXPECT_NEAR(sound["pos"][1].get<float>(), 1.1f, 1e-3f);

    // By 0.7 s both doors are fully open at 100 degrees. By 1.45 s they have swung back, the right
    // one shut and the left one stopped at 23 degrees.
    Seconds(0.7);
    EXPECT_NEAR(LocalYaw(*wardrobe->leftDoor), -100.0f, 0.5f);
    EXPECT_NEAR(LocalYaw(*wardrobe->rightDoor), 100.0f, 0.5f);
    Seconds(0.35); // 1.05 s: the camera is inside
    const engine::core::Transform& eye = camera->cam->transform();
    EXPECT_LT(glm::distance(eye.position(), wardrobe->target->position()), 1e-3f);
    EXPECT_LT(AngleBetween(eye.rotation(), wardrobe->target->rotation()), 0.1f);
    Seconds(0.4); // 1.45 s
    EXPECT_NEAR(LocalYaw(*wardrobe->leftDoor), -23.0f, 0.1f);
    EXPECT_NEAR(LocalYaw(*wardrobe->rightDoor), 0.0f, 0.1f);
    Seconds(3.0);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Hide)); // it stays until the player leaves
}

TEST_F(WardrobeWorld, LeavingShutsBothDoorsAndReturnsToPlayWhenTheCameraIsBack) {
    wardrobe->Interact();
    // Lets the way in finish, so that the next use counts as leaving.
    Seconds(1.5);
    wardrobe->Interact(); // leave
    wardrobe->Interact(); // a third use while the camera flies back does nothing
    // The state may change only when the flight ends: at 0.95 s the game is still in Hide, at 1.05
    // s in Main.
    Seconds(0.95);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Hide));
    Seconds(0.1);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Main));
    EXPECT_EQ(count->mains, 1);
    EXPECT_TRUE(player->cam->gameObject().activeSelf());
    EXPECT_FALSE(camera->cam->gameObject().activeSelf());
    // Both cameras must coincide at the moment of the swap, or the picture would jump.
    EXPECT_LT(glm::distance(camera->cam->transform().position(), player->cam->transform().position()), 1e-3f);
    Seconds(0.4);
    EXPECT_NEAR(LocalYaw(*wardrobe->leftDoor), 0.0f, 0.1f);
    EXPECT_NEAR(LocalYaw(*wardrobe->rightDoor), 0.0f, 0.1f);
    EXPECT_EQ(WardrobeSounds(), 2); // entering and leaving, not the ignored use
}

TEST_F(WardrobeWorld, TheCameraAlwaysFliesIntoTheWardrobeUsedLast) {
    auto& other = scripts::vesk::CreateWardrobe(Make("House"), "Other", {8.0f, 1.1f, 0.0f}, -90.0f);
    wardrobe->Interact();
    Seconds(1.5);
    wardrobe->Interact();
    Seconds(1.1);
    ASSERT_TRUE(GameStateManager::NowIs(GameState::Main));
    other.Interact();
    Seconds(1.05);
    // The look target is shared by all wardrobes, so the second one has to replace what the first
    // one left there.
    EXPECT_EQ(WardrobeToHide::lookTarget(), other.target);
    EXPECT_LT(glm::distance(camera->cam->transform().position(), other.target->position()), 1e-3f);
}

TEST_F(WardrobeWorld, AHidingPlayerIsNeitherSeenNorKilledUntilHeComesOut) {
    // The monster walks up to a patrol point right beside the wardrobe and keeps pausing there.
    MakeWaypoint({1.0f, 0.0f, -2.5f});
    // Has 11 m to walk, about 7 s at 1.6 m/s, so the 14 s of the loop leave plenty of time beside
    // the wardrobe.
    Vesk& vesk = MakeVesk({-10.0f, 0.0f, -2.5f}, 90.0f);
    Frames(1);
    wardrobe->Interact();
    vesk.StartVesk();
    bool seen = false;
    float nearest = 1e9f;
    for (int frame = 0; frame < 14 * 60; ++frame) {
        Frames(1);
        // Sampled in each frame, since a chase that started and ended within the loop would be
        // missed by one check at the end.
        seen = seen || vesk.state() == VeskState::Triggered;
        nearest =
            std::min(nearest, glm::distance(vesk.transform().position(), player->transform().position()));
    }
    EXPECT_FALSE(seen);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Hide));
    EXPECT_EQ(player->lives, 3);
    // Precondition for the kill below. The patrol point is 1.5 m from the player, counting the
    // metre of height, so a monster standing there has him in reach.
    ASSERT_LT(glm::distance(vesk.transform().position(), player->transform().position()), 2.0f);
    EXPECT_LT(nearest, 2.0f);

    wardrobe->Interact();
    Seconds(1.0);
    Frames(2);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Killed)); // out in the open beside it: at once
    EXPECT_EQ(player->lives, 2);
}

} // namespace
