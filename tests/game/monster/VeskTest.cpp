/*
 * Runs the monster through simulated frames in a small scene and checks its patrol, sight, chase,
 * kill, halts, breathing, doorway handling, waypoints and animation. A patrol test places the
 * player, a waypoint and the monster, runs one frame, announces a game state, calls StartVesk and
 * then advances time to just before or just after an expected change. Game state, difficulty,
 * random generator and waypoint list are global, so the order of these calls matters. The first
 * decision after StartVesk falls at about 0.5 s, which is why several tests begin by waiting 0.55
 * s.
 */
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "game/core/GameStateListener.h"
#include "game/core/Utils.h"
#include "game/monster/VeskAnimation.h"
#include "game/monster/VeskDoorOpener.h"
#include "game/monster/VeskWaypoint.h"
#include "tests/game/monster/MonsterWorld.h"

#include <cmath>
#include <functional>
#include <set>

using scripts::general::GameState;
using scripts::general::GameStateManager;
using scripts::vesk::Vesk;
using scripts::vesk::VeskState;

namespace {

// Searches the monster's hierarchy, since the animator may sit on the model below the root. The
// result is dereferenced unchecked, so the model must have one.
engine::render::Animator& Controller(Vesk& vesk) {
    return *vesk.gameObject().GetComponentInChildren<engine::render::Animator>();
}

// Local yaw of the first child, so it is measured against the monster's root and does not change
// when the whole monster turns.
float ModelYaw(Vesk& vesk) {
    return vesk.transform().GetChild(0).localEulerAngles().y;
}

// ---- Modes ----

struct ModeCase {
    // Difficulty 0 is the one at which the monster must not exist.
    int difficulty;
    bool exists;
    // Not read when exists is false, because the test returns before the speed checks.
    float walkSpeed;
};

class VeskModes : public MonsterWorld, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(VeskModes, TrainingRemovesTheMonsterAndHardcoreDoublesItsPaceButNotItsDoorwaySpeed) {
    // Set before the monster is made, so that its first frame already runs under the case's
    // difficulty.
    scripts::general::SettingsManager::SetDifficulty(GetParam().difficulty);
    MakeWaypoint({10.0f, 0.0f, -10.0f});
    MakeVesk({0.0f, 0.0f, 0.0f});
    Frames(1);
    // Looked up afresh instead of keeping the reference from MakeVesk: at difficulty 0 the object
    // is gone after the first frame and that reference would dangle.
    Vesk* vesk = engine::core::SceneManager::FindObjectOfType<Vesk>(true);
    ASSERT_EQ(vesk != nullptr, GetParam().exists);
    if (!vesk) return;
    vesk->StartVesk();
    EXPECT_FLOAT_EQ(vesk->normalSpeed(), GetParam().walkSpeed);
    vesk->ChangeSpeed(true);
    // The same 0.7 is expected at both difficulties, so only the walking speed doubles, from 1.6
    // to 3.2.
    EXPECT_FLOAT_EQ(vesk->agent()->speed, 0.7f);
}

INSTANTIATE_TEST_SUITE_P(Difficulty, VeskModes,
                         ::testing::Values(ModeCase{0, false, 0.0f}, ModeCase{1, true, 1.6f},
                                           ModeCase{2, true, 3.2f}));

// ---- Starting ----

struct WakeCase {
    int difficulty;
    // Lives left stand for the day: 3 is the first day, and a lower count means the player has
    // already died at least once.
    int lives;
    bool starts;
};

class VeskWaking : public MonsterWorld, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(VeskWaking, WakingStartsThePatrolOnlyOnALaterDay) {
    scripts::general::SettingsManager::SetDifficulty(GetParam().difficulty);
    auto& player = MakePlayer({0.0f, 1.0f, 12.0f}); // behind the wall: never seen
    MakeWaypoint({10.0f, 0.0f, -10.0f});
    Vesk& vesk = MakeVesk({0.0f, 0.0f, 0.0f});
    Frames(1);
    // Changed after the first frame but before OpenEyes is announced, so the waking already finds
    // the case's count.
    player.lives = GetParam().lives;
    GameStateManager::UpdateState(GameState::OpenEyes);
    Seconds(1.0);
    // Height is left out and the monster starts at the origin, so this length is the ground
    // covered. A full second at 1.6 m/s gives at most 1.6 m, and the 0.5 m threshold leaves room
    // for turning and speeding up.
    const float walked = glm::length(glm::vec2(vesk.transform().position().x, vesk.transform().position().z));
    EXPECT_EQ(walked > 0.5f, GetParam().starts) << "walked " << walked;
    // The walking speed stays zero until the patrol has started, which makes it a second sign of
    // the start beside the distance.
    EXPECT_EQ(vesk.normalSpeed() > 0.0f, GetParam().starts);
}

// At difficulty 1 the patrol starts with 2 or 1 lives but not with 3. At difficulty 2 even the
// last life does not start it.
INSTANTIATE_TEST_SUITE_P(Days, VeskWaking,
                         ::testing::Values(WakeCase{1, 3, false}, WakeCase{1, 2, true}, WakeCase{1, 1, true},
                                           WakeCase{2, 1, false}));

TEST_F(MonsterWorld, OnTheFirstDayOnlyTheUnlockedKitchenDoorStartsThePatrol) {
    MakePlayer({0.0f, 1.0f, 12.0f});
    MakeWaypoint({10.0f, 0.0f, -10.0f});
    Vesk& vesk = MakeVesk({0.0f, 0.0f, 0.0f});
    Frames(1);
    GameStateManager::UpdateState(GameState::OpenEyes);
    GameStateManager::UpdateState(GameState::Main);
    // Taken after both state changes, so the exact comparison below would catch any movement that
    // waking or free play sets off without StartVesk.
    const glm::vec3 start = vesk.transform().position();
    Seconds(2.0);
    EXPECT_EQ(vesk.transform().position(), start);
    vesk.StartVesk(); // what the kitchen door's lock does
    Seconds(2.0);
    // Two seconds at 1.6 m/s allow up to 3.2 m, so 1.5 m proves a real walk without depending on
    // how fast the agent accelerates.
    EXPECT_GT(glm::distance(vesk.transform().position(), start), 1.5f);
}

// ---- Sight ----

TEST_F(MonsterWorld, SightHasNoRangeAndNoFieldOfViewButStopsAtWallsAndWardrobes) {
    auto& player = MakePlayer({0.0f, 1.0f, -3.0f});
    Vesk& vesk = MakeVesk({0.0f, 0.0f, 0.0f}); // looking along +z, at the wall
    Frames(1);
    // The two cases at z 10 differ only in x: at x 0 the wall cuts the line of sight, at x 16 the
    // line passes its end. The three cases at z -3 share one position and differ only in game
    // state.
    struct Case {
        const char* what;
        glm::vec3 player;
        GameState state;
        bool seen;
    } cases[] = {
        {"right behind it", {0.0f, 1.0f, -3.0f}, GameState::Main, true},
        {"far behind it", {0.0f, 1.0f, -18.0f}, GameState::Main, true},
        {"beside it", {6.0f, 1.0f, 0.0f}, GameState::Main, true},
        {"beyond the wall", {0.0f, 1.0f, 10.0f}, GameState::Main, false},
        {"past the wall's end", {16.0f, 1.0f, 10.0f}, GameState::Main, true},
        {"right behind it, hiding", {0.0f, 1.0f, -3.0f}, GameState::Hide, false},
        {"right behind it, in a cut-scene", {0.0f, 1.0f, -3.0f}, GameState::BathroomValve, true},
    };
    for (const Case& c : cases) {
        GameStateManager::UpdateState(c.state);
        player.transform().SetPosition(c.player);
        // The player is moved by hand and no frame runs before the check, so the colliders have to
        // be brought up to date here or the ray would test the previous case's position.
        engine::physics::Physics::SyncTransforms();
        EXPECT_EQ(vesk.IsPlayerVisible(), c.seen) << c.what;
    }
}

// ---- Chase ----

TEST_F(MonsterWorld, AChaseIsLostOnceTheTimesOutOfSightAddUpToMoreThanASecond) {
    // Far enough that no kill can interfere: the whole test lasts 2.1 s, in which the monster
    // covers at most about 3.4 m of the 15 m.
    MakePlayer({0.0f, 1.0f, -15.0f});
    MakeWaypoint({10.0f, 0.0f, -10.0f});
    Vesk& vesk = MakeVesk({0.0f, 0.0f, 0.0f});
    Frames(1);
    GameStateManager::UpdateState(GameState::Main);
    vesk.StartVesk();
    Seconds(0.55);
    ASSERT_EQ(vesk.state(), VeskState::Triggered);
    // Chasing: the agent heads for the player's feet.
    EXPECT_LT(glm::distance(vesk.agent()->destination(), glm::vec3(0.0f, 0.0f, -15.0f)), 0.3f);

    GameStateManager::UpdateState(GameState::Hide); // out of sight for half a second
    Seconds(0.5);
    EXPECT_EQ(vesk.state(), VeskState::Triggered);
    // The tolerance of 0.02 s is a little more than one frame of 1/60 s, so the count may be off
    // by a single frame.
    EXPECT_NEAR(vesk.losesPlayerTime(), 0.5f, 0.02f);
    GameStateManager::UpdateState(GameState::Main); // seen again: the count stands
    Seconds(0.5);
    EXPECT_EQ(vesk.state(), VeskState::Triggered);
    EXPECT_NEAR(vesk.losesPlayerTime(), 0.5f, 0.02f);
    // The second spell continues from the 0.5 s already counted: after 0.45 s the sum is 0.95 s
    // and the chase holds, and 0.1 s later it is 1.05 s and the chase is lost.
    GameStateManager::UpdateState(GameState::Hide);
    Seconds(0.45);
    EXPECT_EQ(vesk.state(), VeskState::Triggered);
    Seconds(0.1);
    // Only the end of the chase is fixed here; which state follows is left open.
    EXPECT_NE(vesk.state(), VeskState::Triggered);
}

// ---- Kill ----

struct KillCase {
    // Also used as the suffix of the test's name, where GoogleTest accepts only letters, digits
    // and underscores, and each name must be unique.
    const char* what;
    GameState state;
    // The metre of height counts towards the reach of 2 m: at z -1.5 the distance is the root of 1
    // + 2.25, about 1.80 m, and at z -1.8 it is the root of 1 + 3.24, about 2.06 m, just too far.
    glm::vec3 player;
    bool kills;
};

class VeskKill : public MonsterWorld, public ::testing::WithParamInterface<KillCase> {};

TEST_P(VeskKill, KillsWithinTwoMetresOnlyInFreePlay) {
    auto& player = MakePlayer(GetParam().player);
    // StartVesk is not called in this test, so the kill must work for a monster that has never
    // begun its patrol.
    Vesk& vesk = MakeVesk({0.0f, 0.0f, 0.0f});
    Frames(1);
    GameStateManager::UpdateState(GetParam().state);
    Frames(1);
    const bool killed = GameStateManager::NowIs(GameState::Killed);
    ASSERT_EQ(killed, GetParam().kills);
    EXPECT_EQ(player.lives, killed ? 2 : 3);
    const auto lives = Trace("lives");
    // Guards the back() below. The list must have an entry even when nobody is killed, so the
    // count of 3 has to reach the trace too.
    ASSERT_FALSE(lives.empty());
    EXPECT_EQ(lives.back()["value"], killed ? 2 : 3);
    const bool reported = std::find(events.begin(), events.end(), "Игра/Игрок умер") != events.end();
    EXPECT_EQ(reported, killed);
    // What follows describes the kill scene and holds only if there was one.
    if (!killed) return;
    EXPECT_EQ(vesk.state(), VeskState::Kill);
    EXPECT_TRUE(Controller(vesk).GetBool("kill"));
    // The model is turned to 10 degrees for the lunge and to 48 degrees once the state has fallen
    // back to Idle, within 2.65 s of the kill.
    EXPECT_NEAR(ModelYaw(vesk), 10.0f, 0.01f);
    const auto shots = OneShots();
    EXPECT_NE(std::find(shots.begin(), shots.end(), "sounds/death"), shots.end());
    Seconds(0.15);
    EXPECT_FALSE(Controller(vesk).GetBool("kill")); // a pulse, never held
    Seconds(2.5);
    EXPECT_EQ(vesk.state(), VeskState::Idle);
    EXPECT_NEAR(ModelYaw(vesk), 48.0f, 0.01f);
    EXPECT_EQ(player.lives, 2); // one kill only: the monster stands still in Killed
}

INSTANTIATE_TEST_SUITE_P(
    States, VeskKill,
    ::testing::Values(KillCase{"Main", GameState::Main, {0.0f, 1.0f, -1.5f}, true},
                      KillCase{"MainJustOutOfReach", GameState::Main, {0.0f, 1.0f, -1.8f}, false},
                      KillCase{"Hide", GameState::Hide, {0.0f, 1.0f, -1.5f}, false},
                      KillCase{"OpenEyes", GameState::OpenEyes, {0.0f, 1.0f, -1.5f}, false},
                      KillCase{"Hint", GameState::Hint, {0.0f, 1.0f, -1.5f}, false},
                      KillCase{"Pause", GameState::Pause, {0.0f, 1.0f, -1.5f}, false},
                      KillCase{"SleepRoomCrawl", GameState::SleepRoomCrawl, {0.0f, 1.0f, -1.5f}, false}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.what); });

// ---- Halts and pauses ----

TEST_F(MonsterWorld, APauseAtAWaypointSuspendsTheLookout) {
    auto& player = MakePlayer({0.0f, 1.0f, 12.0f}); // behind the wall
    MakeWaypoint({0.0f, 0.0f, 0.0f});               // where it stands: it arrives at once
    // Stands exactly on its only waypoint, so it has no way to walk and goes straight into the
    // pause.
    Vesk& vesk = MakeVesk({0.0f, 0.0f, 0.0f});
    Frames(1);
    GameStateManager::UpdateState(GameState::Main);
    vesk.StartVesk();
    Seconds(0.55);
    ASSERT_EQ(vesk.state(), VeskState::Destination);
    player.transform().SetPosition({0.0f, 1.0f, -8.0f}); // in the open now
    Seconds(4.35);                                       // 4.9 s: the pause lasts 4.5 s from 0.5 s
    EXPECT_EQ(vesk.state(), VeskState::Destination);
    // Brings the clock to 5.05 s, just past the end of the pause at 5.0 s, when the player in the
    // open is noticed.
    Seconds(0.15);
    EXPECT_EQ(vesk.state(), VeskState::Triggered);
}

TEST_F(MonsterWorld, AWaypointDrawnTwiceMakesItPauseAgainWhereItStands) {
    MakePlayer({0.0f, 1.0f, 12.0f});
    // With a single waypoint each draw must return the same one, which forces the repeat.
    MakeWaypoint({0.0f, 0.0f, 0.0f});
    Vesk& vesk = MakeVesk({0.0f, 0.0f, 0.0f});
    Frames(1);
    GameStateManager::UpdateState(GameState::Main);
    vesk.StartVesk();
    int pulses = 0;
    bool last = false;
    for (int frame = 0; frame < 330; ++frame) { // 5.5 s
        Frames(1);
        const bool now = Controller(vesk).GetBool("destination");
        // Counts rising edges, so a pulse that lasts several frames counts once. With pauses of
        // 4.5 s the pulses come at about 0.5 s and 5.0 s, and a third would not fit into the 5.5
        // s.
        if (now && !last) ++pulses;
        last = now;
    }
    EXPECT_EQ(pulses, 2);
    EXPECT_EQ(vesk.state(), VeskState::Destination);
    EXPECT_LT(glm::length(glm::vec2(vesk.transform().position().x, vesk.transform().position().z)), 0.05f);
}

/// A seed whose first two draws are the waypoint pick and a successful halt draw.
std::uint32_t HaltingSeed() {
    // Tries seeds in order until one fits. The threshold is 0.9625, so roughly one seed in 27
    // qualifies and the search ends early.
    for (std::uint32_t seed = 1; seed < 100000; ++seed) {
        engine::core::Random::InitState(seed);
        // The result is thrown away; the call only moves the generator past the waypoint pick. Its
        // bounds match a list of one waypoint, which is what the tests using this seed set up.
        engine::core::Random::Range(0, 1);
        if (engine::core::Random::value() > 1.0f - 0.0375f) return seed;
    }
    // Seeds start at 1, so 0 can only mean that none was found.
    return 0;
}

TEST_F(MonsterWorld, ARandomHaltStopsTheWalkAndTheLookoutForItsWholeLength) {
    auto& player = MakePlayer({0.0f, 1.0f, 12.0f});
    MakeWaypoint({-12.0f, 0.0f, -12.0f});
    Vesk& vesk = MakeVesk({0.0f, 0.0f, 0.0f});
    Frames(1);
    GameStateManager::UpdateState(GameState::Main);
    const std::uint32_t seed = HaltingSeed();
    ASSERT_NE(seed, 0u);
    // The search has left the generator past the wanted draws, so it is seeded again, directly
    // before StartVesk, to make the monster receive exactly those two.
    engine::core::Random::InitState(seed);
    vesk.StartVesk();
    Seconds(0.55);
    ASSERT_EQ(vesk.state(), VeskState::RandomStop);
    EXPECT_EQ(vesk.agent()->speed, 0.0f);
    EXPECT_EQ(Controller(vesk).speed, 1.0f); // the halt clip plays at full speed
    // In plain view from here on, so only the halt keeps the monster from noticing him.
    player.transform().SetPosition({0.0f, 1.0f, -8.0f});
    Seconds(3.1); // 3.65 s
    EXPECT_EQ(vesk.agent()->speed, 0.0f);
    Seconds(0.1); // 3.75 s: walking again 3.2 s after the halt
    EXPECT_FLOAT_EQ(vesk.agent()->speed, 1.6f);
    // The walk resumes at about 3.7 s but the next look waits until about 4.76 s, so for roughly a
    // second the monster walks without noticing anyone. The checks at 4.7 s and 4.8 s enclose that
    // moment.
    Seconds(0.95); // 4.7 s: the next look comes 4.26 s after the halt began
    EXPECT_EQ(vesk.state(), VeskState::RandomStop);
    Seconds(0.1);
    EXPECT_EQ(vesk.state(), VeskState::Triggered);
}

class VeskStandingStill : public MonsterWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(VeskStandingStill, TouchingAHaltedOrPausingMonsterKills) {
    const bool halt = GetParam();
    auto& player = MakePlayer({0.0f, 1.0f, 12.0f});
    // The waypoint selects the behaviour: a distant one leaves time for the random halt, one under
    // the monster makes it pause at once.
    MakeWaypoint(halt ? glm::vec3(-12.0f, 0.0f, -12.0f) : glm::vec3(0.0f));
    Vesk& vesk = MakeVesk({0.0f, 0.0f, 0.0f});
    Frames(1);
    GameStateManager::UpdateState(GameState::Main);
    if (halt) engine::core::Random::InitState(HaltingSeed());
    vesk.StartVesk();
    // Lies inside both standing periods, the halt from about 0.5 to 3.7 s and the pause from about
    // 0.5 to 5.0 s.
    Seconds(1.5);
    ASSERT_EQ(vesk.state(), halt ? VeskState::RandomStop : VeskState::Destination);
    // About 1.73 m from the origin. If the halted monster had first walked half a second at 1.6
    // m/s towards its waypoint, 0.57 m along each axis, the gap would still be about 1.91 m,
    // within the 2 m reach.
    player.transform().SetPosition({1.0f, 1.0f, -1.0f});
    Frames(1);
    EXPECT_TRUE(GameStateManager::NowIs(GameState::Killed));
    EXPECT_EQ(player.lives, 2);
}

INSTANTIATE_TEST_SUITE_P(HaltOrPause, VeskStandingStill, ::testing::Bool());

TEST_F(MonsterWorld, PlaybackFollowsThePaceWithinAFifthToFull) {
    MakePlayer({0.0f, 1.0f, 12.0f});
    MakeWaypoint({-12.0f, 0.0f, -12.0f});
    Vesk& vesk = MakeVesk({0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(Controller(vesk).speed, 1.0f); // before the start: no walking speed yet
    vesk.StartVesk();
    struct Case {
        const char* what;
        // The cases run in order on one monster, and the last one builds on the doorway speed set
        // by the case before it.
        std::function<void()> set;
        float playback;
    } cases[] = {
        {"walking", [&] { vesk.ChangeSpeed(false); }, 1.0f},
        {"in a doorway", [&] { vesk.ChangeSpeed(true); }, 0.7f / 1.6f},
        {"halted in a doorway", [&] { vesk.StopVesk(); }, 0.2f},
    };
    for (const Case& c : cases) {
        // Playback is the current speed divided by the walking speed, kept between 0.2 and 1. In a
        // doorway that is 0.7 / 1.6 = 0.4375; when stopped the quotient is 0 and the lower limit
        // applies.
        c.set();
        Frames(1);
        EXPECT_NEAR(Controller(vesk).speed, c.playback, 1e-5f) << c.what;
    }
    // Pushes the model off the root, as a clip with its own movement might; the next frame must
    // bring it back to zero.
    vesk.transform().GetChild(0).SetLocalPosition({0.4f, 0.0f, 0.3f});
    Frames(1);
    EXPECT_EQ(vesk.transform().GetChild(0).localPosition(), glm::vec3(0.0f)); // kept on the agent
}

// ---- Breathing ----

TEST_F(MonsterWorld, TheBreathIsHeardWithinTenMetresOfWalk) {
    auto& player = MakePlayer({0.0f, 1.0f, 12.0f});
    Vesk& vesk = MakeVesk({0.0f, 0.0f, 0.0f});
    auto* breath = vesk.gameObject().GetComponent<engine::audio::AudioSource>();
    ASSERT_NE(breath, nullptr);
    EXPECT_TRUE(breath->loop);
    Frames(1);
    // Outside play the player keeps the last distance, so it can be set here.
    GameStateManager::UpdateState(GameState::FirstTalking);
    struct Case {
        // The expected volume is 0.1 divided by the distance, with distances under 1 m treated as
        // 1 m and silence beyond 10 m. So 4 m gives 0.025, 10 m gives 0.01 and 10.01 m gives 0.
        float distance, volume;
    } cases[] = {{500.0f, 0.0f}, {10.01f, 0.0f}, {10.0f, 0.01f}, {4.0f, 0.025f},
                 {1.0f, 0.1f},   {0.5f, 0.1f},   {0.0f, 0.1f}};
    for (const Case& c : cases) {
        player.distanceToVesk = c.distance;
        Frames(1);
        EXPECT_FLOAT_EQ(breath->volume, c.volume) << "at " << c.distance;
    }
    // The loop above ended at distance 0 with volume 0.1. An update at 4 m would bring it down to
    // 0.025, so a value still at 0.1 shows that the state froze it.
    for (GameState frozen : {GameState::Hint, GameState::Pause, GameState::Killed}) {
        GameStateManager::UpdateState(frozen);
        player.distanceToVesk = 4.0f;
        Frames(1);
        EXPECT_FLOAT_EQ(breath->volume, 0.1f) << "not updated in " << scripts::general::ToString(frozen);
    }
    // In play the distance is the walk the player measures: 4 m of open floor.
    player.transform().SetPosition({4.0f, 1.0f, 0.0f});
    GameStateManager::UpdateState(GameState::Main);
    Frames(1);
    // The tolerance accepts a measured walk between about 3.85 m and 4.17 m.
    EXPECT_NEAR(breath->volume, 0.025f, 0.001f);
}

// ---- Game states ----

TEST_F(MonsterWorld, TheAgentWalksOnlyInPlayHidingAndWakingAndTheRitualRemovesTheMonster) {
    MakePlayer({0.0f, 1.0f, 12.0f});
    Vesk& vesk = MakeVesk({0.0f, 0.0f, 0.0f});
    Frames(1);
    // Counts through the enum by value from 0 up to Main, so a state placed after Main would not
    // be covered by this loop.
    for (int s = 0; s <= static_cast<int>(GameState::Main); ++s) {
        const auto state = static_cast<GameState>(s);
        // Left for last because it removes the monster, after which the reference used in the loop
        // would be dead.
        if (state == GameState::Ritual) continue;
        GameStateManager::UpdateState(state);
        const bool walks =
            state == GameState::Main || state == GameState::Hide || state == GameState::OpenEyes;
        // Checked without running a frame, so the agent has to be switched inside UpdateState
        // itself.
        EXPECT_EQ(vesk.agent()->enabled(), walks) << scripts::general::ToString(state);
    }
    GameStateManager::UpdateState(GameState::Ritual);
    Frames(1);
    EXPECT_EQ(engine::core::SceneManager::FindObjectOfType<Vesk>(true), nullptr);
}

// ---- Doorways ----

TEST_F(MonsterWorld, ADoorwayVolumeOpensForTheMonsterHaltsItAndLetsItThroughSlowly) {
    auto& player = MakePlayer({14.0f, 1.0f, 0.0f}); // in sight beyond the doorway: it chases through
    Vesk& vesk = MakeVesk({2.0f, 0.0f, 0.0f}, 90.0f);
    auto& doorway = Make("Doorway");
    doorway.transform().SetPosition({5.0f, 1.0f, 0.0f});
    // Keeps sight rays from stopping at the volume; otherwise the player behind it would be hidden
    // and there would be no chase to lead the monster through.
    doorway.SetLayer(engine::physics::LayerMask::kIgnoreRaycastLayer);
    doorway.AddComponent<engine::physics::BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 2.0f))
        .isTrigger = true;
    auto& opener = doorway.AddComponent<scripts::vesk::VeskDoorOpener>();
    std::vector<std::string> calls;
    // Each list must run completely and in its order, which the recorded names show.
    opener.actionOnEnter = {[&] { calls.push_back("open"); }, [&] { calls.push_back("light"); }};
    opener.actionOnExit = {[&] { calls.push_back("close"); }};
    Frames(1);
    GameStateManager::UpdateState(GameState::Main);

    // The player walking through the volume is ignored.
    player.transform().SetPosition({5.0f, 1.0f, 3.0f});
    Frames(1);
    for (int step = 0; step < 40; ++step) {
        // Moves through the controller in small steps, so the trigger sees him enter and leave.
        // Forty steps of 0.15 m take him from z 3 to about -3, across the volume between z -1 and
        // 1, and never closer than 3 m to the monster.
        player.gameObject().GetComponent<engine::physics::CharacterController>()->Move({0.0f, 0.0f, -0.15f});
        Frames(1);
    }
    // Proves that he really crossed; had he been stuck in front of the volume, the empty list
    // below would mean nothing.
    ASSERT_LT(player.transform().position().z, -2.0f);
    ASSERT_TRUE(calls.empty());
    player.transform().SetPosition({14.0f, 1.0f, 0.0f});

    vesk.StartVesk();
    int frames = 0;
    // Waits for the entry instead of assuming a time; the limit of 300 frames, or 5 s, ends the
    // test if the monster never arrives.
    while (calls.empty() && frames++ < 300)
        Frames(1);
    ASSERT_EQ(calls, (std::vector<std::string>{"open", "light"}));
    // The speed goes through four stages: still 1.6 in the frame of entry, 0 by 0.15 s later, 0.7
    // by 1.05 s, and 1.6 again once the volume is left.
    EXPECT_FLOAT_EQ(vesk.agent()->speed, 1.6f);
    Seconds(0.15);
    EXPECT_EQ(vesk.agent()->speed, 0.0f);
    Seconds(0.9);
    EXPECT_FLOAT_EQ(vesk.agent()->speed, 0.7f);
    frames = 0;
    while (calls.size() < 3 && frames++ < 600)
        Frames(1);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls.back(), "close");
    EXPECT_FLOAT_EQ(vesk.agent()->speed, 1.6f);
}

// ---- Waypoints ----

TEST_F(MonsterWorld, WaypointsAreTheActiveMarkersCollectedOnceUntilTheHouseIsLeft) {
    auto& listener = Make("GameStateListener");
    listener.AddComponent<scripts::general::GameStateListener>();
    auto& parent = Make("Waypoints");
    scripts::vesk::CreateWaypoint(parent, "A", {1.0f, 0.0f, 0.0f});
    scripts::vesk::CreateWaypoint(parent, "B", {2.0f, 0.0f, 0.0f});
    scripts::vesk::CreateWaypoint(parent, "Off", {3.0f, 0.0f, 0.0f}).gameObject().SetActive(false);
    std::set<float> drawn;
    // Enough draws that missing one of two equally likely points is practically impossible, so the
    // set shows exactly which points can be drawn.
    for (int i = 0; i < 64; ++i)
        drawn.insert(scripts::vesk::VeskWaypointsManager::GetWaypoint()->position().x);
    EXPECT_EQ(drawn, (std::set<float>{1.0f, 2.0f}));
    scripts::vesk::CreateWaypoint(parent, "Late", {4.0f, 0.0f, 0.0f});
    EXPECT_EQ(scripts::vesk::VeskWaypointsManager::count(), 2); // collected once

    // Destruction takes effect during the next frame, so the count may only be checked after it.
    engine::core::SceneManager::Destroy(listener);
    Frames(1); // the house bootstrap goes: the points are forgotten
    EXPECT_EQ(scripts::vesk::VeskWaypointsManager::count(), 0);
    // Collects again from the scene: A, B and the late point make 3, while the inactive one stays
    // out.
    scripts::vesk::VeskWaypointsManager::CheckInitialized();
    EXPECT_EQ(scripts::vesk::VeskWaypointsManager::count(), 3);
}

// ---- The figure ----

TEST_F(MonsterWorld, TheFigureStridesWhileWalkingAndLungesOnTheKillPulse) {
    MakePlayer({0.0f, 1.0f, 12.0f});
    MakeWaypoint({-12.0f, 0.0f, -12.0f});
    Vesk& vesk = MakeVesk({0.0f, 0.0f, 0.0f});
    auto* clips = vesk.gameObject().GetComponentInChildren<scripts::vesk::VeskAnimation>();
    ASSERT_NE(clips, nullptr);
    ASSERT_NE(clips->hip[0], nullptr);
    ASSERT_NE(clips->shoulder[1], nullptr);
    Frames(1);
    GameStateManager::UpdateState(GameState::Main);
    vesk.StartVesk();
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        float pitch = clips->hip[0]->localEulerAngles().x;
        // Euler angles are read as 0 to 360, so a backward swing of 15 degrees arrives as 345 and
        // is turned into -15 here. Without this the lowest value could never fall below zero.
        if (pitch > 180.0f) pitch -= 360.0f;
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
    }
    EXPECT_LT(lowest, -10.0f);
    EXPECT_GT(highest, 10.0f);

    // Pulses the animator directly, without a real kill, so the game stays in Main and the walk
    // can resume after the lunge.
    scripts::util::Utils::TriggerBool(&Controller(vesk), "kill", true);
    Seconds(0.6);
    EXPECT_EQ(clips->clip(), scripts::vesk::VeskAnimation::Clip::Lunge);
    // Both arms flung forward.
    for (int side = 0; side < 2; ++side) {
        // A point 0.6 below the elbow in the elbow's own space, which follows the forearm as the
        // arm turns.
        const glm::vec3 hand = clips->elbow[side]->TransformPoint({0.0f, -0.6f, 0.0f});
        const glm::vec3 shoulderAt = clips->shoulder[side]->position();
        // Expressed in the monster's own axes, so z means forward whichever way it happens to be
        // walking.
        const glm::vec3 reach = vesk.transform().InverseTransformDirection(hand - shoulderAt);
        EXPECT_GT(reach.z, 0.6f) << "arm " << side;
    }
    Seconds(2.1);
    EXPECT_EQ(clips->clip(), scripts::vesk::VeskAnimation::Clip::Walk);
}

} // namespace
