/*
 * Checks that trigger volumes report one Enter and one Exit per overlap, to the scripts on both
 * objects, however the overlap ends. Probes append event strings to vectors while
 * Physics::Simulate runs, and the tests compare the whole vectors, so a missing, repeated or
 * misordered event fails. The first group shares a fixture with a zone and a ball; the last test
 * builds its own scenes to see what happens when one is unloaded. Positions are changed before a
 * step, since the tests look for the events after it.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics::testing {
namespace {

/// A trigger box at z = 5 and a kinematic ball that scripts move along z.
class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The box spans z = 4 to 6. With the ball's radius of 0.25, the two overlap while the
        // ball's centre is between about 3.75 and 6.25.
        zone = &Box("Zone", {0, 0, 5}, glm::vec3(2.0f));
        zone->GetComponent<BoxCollider>()->isTrigger = true;
        // Zone and ball write to separate vectors, so a test can tell which side heard what.
        zone->AddComponent<TriggerProbe>(zoneEvents);
        ball = &core::SceneManager::CreateObject("Ball");
        ball->AddComponent<SphereCollider>(glm::vec3(0), 0.25f);
        ball->AddComponent<Rigidbody>().isKinematic = true;
        ball->AddComponent<TriggerProbe>(ballEvents);
    }
    // Sets the position first and then runs one step, so that the step sees the ball in its new
    // place. The ball is kinematic, so it stays where it was put.
    void MoveBallTo(float z) {
        ball->transform().SetPosition({0, 0, z});
        Physics::Simulate(1.0f / 60.0f);
    }

    core::GameObject* zone = nullptr;
    core::GameObject* ball = nullptr;
    // Events in order of arrival, written as the event and the other object's name, such as
    // "Enter:Ball" in the zone's list.
    std::vector<std::string> zoneEvents;
    std::vector<std::string> ballEvents;
};

TEST_F(TriggerTest, OneEnterAndOneExitPerPassOnBothObjects) {
    // About 25 of these steps fall inside the zone, so an overlap that was reported anew on each
    // step would fill the lists. The 0.1 stride is far smaller than the zone, so the ball cannot
    // skip over it.
    for (float z = 0.0f; z <= 10.0f; z += 0.1f)
        MoveBallTo(z);
    const std::vector<std::string> zoneExpected{"Enter:Ball", "Exit:Ball"};
    const std::vector<std::string> ballExpected{"Enter:Zone", "Exit:Zone"};
    EXPECT_EQ(zoneEvents, zoneExpected);
    EXPECT_EQ(ballEvents, ballExpected);
}

TEST_F(TriggerTest, StayingInsideSendsNothingMore) {
    MoveBallTo(5.0f);
    // The ball drifts from 5.0 to 5.29, well short of the 6.25 where it would leave. Moving it a
    // little checks that a changed position alone brings no new Enter.
    for (int i = 0; i < 30; ++i)
        MoveBallTo(5.0f + 0.01f * static_cast<float>(i));
    EXPECT_EQ(zoneEvents, std::vector<std::string>{"Enter:Ball"});
}

// One way of ending an overlap without moving the ball out, with the sides that should still hear
// the Exit.
struct LeaveCase {
    const char* name;
    std::function<void(TriggerTest&, core::GameObject& zone, core::GameObject& ball)> leave;
    bool zoneHears; // false when the zone's own scripts are being destroyed with it
    // False when the ball is the object being destroyed, so its probe goes with it.
    bool ballHears;
};

class TriggerLeaving : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

// Starts an overlap, ends it in the case's own way, closes the frame and then steps on. Both sides
// must have heard Enter in every case; only the Exit depends on the flags.
TEST_P(TriggerLeaving, EndingAnOverlapOtherwiseStillSendsOneExit) {
    MoveBallTo(5.0f);
    GetParam().leave(*this, *zone, *ball);
    core::SceneManager::EndFrame();
    // Three steps instead of one, so that an Exit repeated on a later step would show up in the
    // lists.
    for (int i = 0; i < 3; ++i)
        Physics::Simulate(1.0f / 60.0f);
    const std::vector<std::string> zoneExpected = GetParam().zoneHears
                                                      ? std::vector<std::string>{"Enter:Ball", "Exit:Ball"}
                                                      : std::vector<std::string>{"Enter:Ball"};
    const std::vector<std::string> ballExpected = GetParam().ballHears
                                                      ? std::vector<std::string>{"Enter:Zone", "Exit:Zone"}
                                                      : std::vector<std::string>{"Enter:Zone"};
    EXPECT_EQ(zoneEvents, zoneExpected);
    EXPECT_EQ(ballEvents, ballExpected);
}

// The last argument turns each case's name into the test's suffix. GoogleTest needs these names to
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerLeaving,
    ::testing::Values(LeaveCase{"BallColliderDisabled",
                                [](TriggerTest&, core::GameObject&, core::GameObject& b) {
                                    b.GetComponent<SphereCollider>()->SetEnabled(false);
                                },
                                true, true},
                      LeaveCase{
                          "BallDeactivated",
                          [](TriggerTest&, core::GameObject&, core::GameObject& b) { b.SetActive(false); },
                          true, true},
                      LeaveCase{"ZoneDestroyed",
                                [](TriggerTest&, core::GameObject& z, core::GameObject&) {
                                    // The ball outlives the zone here and must still be told
                                    // "Exit:Zone", name included, although the zone is being
                                    // destroyed.
                                    core::SceneManager::Destroy(z);
                                },
                                false, true},
                      LeaveCase{"BallDestroyed",
                                [](TriggerTest&, core::GameObject&, core::GameObject& b) {
                                    core::SceneManager::Destroy(b);
                                },
                                true, false},
                      LeaveCase{"ZoneStopsBeingATrigger",
                                [](TriggerTest&, core::GameObject& z, core::GameObject&) {
                                    // Both colliders stay alive and in place; only the flag
                                    // changes. The Exit must therefore come from the pair no
                                    // longer counting as a trigger overlap, not from distance.
                                    z.GetComponent<BoxCollider>()->isTrigger = false;
                                },
                                true, true}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ReEnablingInsideEntersAgainOnce) {
    MoveBallTo(5.0f);
    ball->SetActive(false); // out of the corridor
    Physics::Simulate(1.0f / 60.0f);
    ball->SetActive(true);
    // The first step may report the new entry; the second checks that it is not reported again.
    Physics::Simulate(1.0f / 60.0f);
    Physics::Simulate(1.0f / 60.0f);
    const std::vector<std::string> expected{"Enter:Ball", "Exit:Ball", "Enter:Ball"};
    EXPECT_EQ(zoneEvents, expected);
}

TEST_F(TriggerTest, HandlerThatDisablesTheBallGetsNoSecondExit) {
    // Deactivates the arriving object from inside the Enter event, so the overlap ends while that
    // event is still being handled.
    struct Closer : core::Component {
        void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
    };
    zone->AddComponent<Closer>();
    MoveBallTo(5.0f);
    // The extra step would bring out a second Exit if the ended overlap were still remembered.
    Physics::Simulate(1.0f / 60.0f);
    const std::vector<std::string> expected{"Enter:Ball", "Exit:Ball"};
    EXPECT_EQ(zoneEvents, expected);
}

TEST_F(TriggerTest, StaticCollidersInsideTriggersStayQuiet) {
    // Level geometry that a trigger volume overlaps (a floor under a doorway zone) is not an arrival.
    Box("Floor", {0, -0.5f, 5}, glm::vec3(10.0f, 1.0f, 10.0f));
    // The ball is kept at z = 0, away from the zone, so an event in the list could only come from
    // the floor.
    MoveBallTo(0.0f);
    Physics::Simulate(1.0f / 60.0f);
    EXPECT_TRUE(zoneEvents.empty());
}

TEST_F(TriggerTest, CharacterCapsuleWalkingThroughEntersOnce) {
    // The floor's top is at y = -1 and it runs from z = -5 to 15, under the whole walk.
    Box("Floor", {0, -1.5f, 5}, glm::vec3(10.0f, 1.0f, 20.0f));
    core::GameObject& player = core::SceneManager::CreateObject("Player");
    player.transform().SetPosition({0, 0, -2});
    auto& cc = player.AddComponent<CharacterController>();
    cc.radius = 0.3f;
    cc.height = 1.8f;
    std::vector<std::string> playerEvents;
    player.AddComponent<TriggerProbe>(playerEvents);
    ball->SetActive(false); // out of the corridor
    for (int frame = 0; frame < 120; ++frame) {
        // 120 moves of 0.1 carry the player from z = -2 to about 10, past the zone's far face at
        // 6. A zone that blocked would stop it near 3.7. The small downward part presses it
        // towards the floor.
        cc.Move({0.0f, -0.05f, 0.1f});
        Physics::Simulate(1.0f / 60.0f);
    }
    EXPECT_GT(player.transform().position().z, 8.0f) << "the trigger must not block";
    const std::vector<std::string> expected{"Enter:Player", "Exit:Player"};
    EXPECT_EQ(zoneEvents, expected);
    EXPECT_EQ(playerEvents, (std::vector<std::string>{"Enter:Zone", "Exit:Zone"}));
}

} // namespace
} // namespace engine::physics::testing

namespace engine::physics::testing {
namespace {

/// Notes OnDestroy and any trigger event that arrives after it.
class RetiredListener : public core::Component {
public:
    // Keeps a pointer to the caller's vector, which must outlive the component.
    explicit RetiredListener(std::vector<std::string>& journal) : journal_(&journal) {}
    void OnTriggerEnter(Collider&) override { Note("Enter"); }
    void OnTriggerExit(Collider&) override { Note("Exit"); }

protected:
    void OnDestroy() override { retired_ = true; }

private:
    // Events after OnDestroy are written with "late " in front, so they break an exact comparison
    // instead of passing for normal ones.
    void Note(const char* what) { journal_->push_back(std::string(retired_ ? "late " : "") + what); }
    std::vector<std::string>* journal_;
    bool retired_ = false;
};

class TriggerSceneLoad : public PhysicsTest {};

TEST_F(TriggerSceneLoad, LeavingASceneEndsOverlapsWithoutWakingRetiredScripts) {
    std::vector<std::string> zoneEvents, playerEvents;
    // The builder captures zoneEvents by reference, which works because the scene is loaded while
    // this test's locals are alive.
    core::SceneManager::Register(1, "house", [&](core::Scene& scene) {
        core::GameObject& zone = scene.CreateObject("Zone");
        // The script comes before the collider, so it retires first when the scene goes.
        zone.AddComponent<RetiredListener>(zoneEvents);
        zone.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(4.0f)).isTrigger = true;
        return true;
    });
    core::SceneManager::Register(0, "menu", [](core::Scene&) { return true; });
    // Made outside both scene builders, the player is expected to survive both loads and so can
    // hear the zone go. It stands at the origin, inside the zone's 4-unit box, and needs no move
    // to enter.
    core::GameObject& player = core::SceneManager::CreateObject("Player");
    player.AddComponent<CharacterController>();
    player.AddComponent<TriggerProbe>(playerEvents);
    ASSERT_TRUE(core::SceneManager::LoadSceneNow(1));
    Physics::Simulate(1.0f / 60.0f);
    ASSERT_EQ(playerEvents, std::vector<std::string>{"Enter:Zone"});

    ASSERT_TRUE(core::SceneManager::LoadSceneNow(0));
    Physics::Simulate(1.0f / 60.0f);
    EXPECT_EQ(playerEvents, (std::vector<std::string>{"Enter:Zone", "Exit:Zone"}));
    // The zone's script was retired before the overlap ended, so neither "Exit" nor "late Exit"
    // may appear.
    EXPECT_EQ(zoneEvents, std::vector<std::string>{"Enter"});
    // Only the player's collider is left; a higher count would mean that the unloaded zone's box
    // is still registered.
    EXPECT_EQ(Physics::colliderCount(), 1);
}

} // namespace
} // namespace engine::physics::testing
