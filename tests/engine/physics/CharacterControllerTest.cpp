/*
 * Moves a capsule through small worlds of boxes and checks where it ends up, whether it counts as
 * grounded and what it collided with. The fixture puts a floor and a player into the scene, and
 * each test adds its own obstacles. Walk drives the controller frame by frame: the grounded state
 * left by one Move decides the fall speed of the next, and a physics step follows each. Tests
 * about a single move call Move directly.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/physics/CharacterController.h"

#include <cmath>

namespace engine::physics::testing {
namespace {

/// A 10 x 10 m floor with its top at y = 0 and a capsule (radius 0.3, height 1.8) standing on it.
class CharacterControllerTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base SetUp shuts the scene manager down, so it has to run before the floor and the
        // player are created.
        PhysicsTest::SetUp();
        Box("Floor", {0, -0.5f, 0}, glm::vec3(40.0f, 1.0f, 40.0f));
        player = &core::SceneManager::CreateObject("Player");
        // Half the height is 0.9, so the feet start 5 cm above the floor and the first frames let
        // the capsule settle.
        player->transform().SetPosition({0, 0.95f, 0});
        cc = &player->AddComponent<CharacterController>();
        cc->radius = 0.3f;
        cc->height = 1.8f;
    }
    /// Walks forward (+z) at `speed` m/s with gravity for `frames` frames of 1/60 s.
    void Walk(float speed, int frames) {
        float fall = 0.0f;
        for (int i = 0; i < frames; ++i) {
            // While grounded, a steady 1 m/s downwards keeps the capsule pressed to the floor,
            // about 1.7 cm a frame. In the air the speed grows by 9.81 / 60, about 0.16 m/s, each
            // frame.
            fall = cc->isGrounded() ? 1.0f : fall + 9.81f / 60.0f;
            // Move takes a distance, not a speed, so both speeds are divided by the frame rate: 2
            // m/s becomes 3.3 cm.
            cc->Move({0.0f, -fall / 60.0f, speed / 60.0f});
            Physics::Simulate(1.0f / 60.0f);
        }
    }
    // Holds only for the 1.8 m capsule from SetUp, whose centre is 0.9 m above its feet; a test
    // that changes the height cannot use it.
    float FeetY() const { return player->transform().position().y - 0.9f; }

    // Both point into the scene, which owns the objects; they are valid until TearDown shuts it
    // down.
    core::GameObject* player = nullptr;
    CharacterController* cc = nullptr;
};

TEST_F(CharacterControllerTest, StandsOnTheFloorAndIsGrounded) {
    // Falling the first 5 cm takes about six frames, so ten are enough to land.
    Walk(0.0f, 10);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(FeetY(), 0.0f, 0.05f);
    cc->Move({0.0f, 2.0f, 0.0f});
    // The grounded state follows from the last Move itself, with no physics step in between.
    EXPECT_FALSE(cc->isGrounded());
}

struct WallCase {
    const char* name;
    float stepLength; // metres per Move
    int moves;
};

class CharacterTunnelling : public CharacterControllerTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(CharacterTunnelling, ThinWallStopsEveryMoveSpeed) {
    // The wall is 2 cm thick, from z = 2.99 to 3.01, and reaches above and below the capsule.
    Box("Wall", {0, 1, 3}, glm::vec3(4.0f, 3.0f, 0.02f));
    for (int i = 0; i < GetParam().moves; ++i)
        cc->Move({0.0f, -0.01f, GetParam().stepLength});
    const float z = player->transform().position().z;
    // The wall's face at 2.99 less the 0.3 radius puts the centre at 2.69 at most, with 2 cm of
    // slack.
    EXPECT_LT(z, 3.0f - 0.01f - 0.3f + 0.02f) << "capsule passed through the wall";
    EXPECT_GT(z, 2.5f) << "capsule stopped far from the wall";
    EXPECT_TRUE(cc->collisionFlags() & CollisionSides);
}

// Each case would travel past the wall if nothing stopped it: 5, 10, 50 and 21 m. Steps of 7 and
// 50 m jump right over it, so checking only the end position of a move would miss the wall.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterTunnelling,
                         ::testing::Values(WallCase{"Walking", 0.05f, 100}, WallCase{"Sprinting", 0.5f, 20},
                                           WallCase{"OneHugeMove", 50.0f, 1},
                                           WallCase{"BulletFast", 7.0f, 3}),
                         [](const ::testing::TestParamInfo<WallCase>& info) {
                             return std::string(info.param.name);
                         });

struct StairCase {
    const char* name;
    float riser;
    bool climbs;
};

class CharacterStairs : public CharacterControllerTest, public ::testing::WithParamInterface<StairCase> {};

TEST_P(CharacterStairs, ClimbsNormalStairsButNotHighLedges) {
    // Five steps 0.3 m deep starting at z = 1, then a landing.
    const float riser = GetParam().riser;
    for (int i = 0; i < 5; ++i) {
        const float top = riser * static_cast<float>(i + 1);
        // Each step is a solid block from y = 0 up to its own top, so its centre is at half that
        // height. The steps fill z = 1.0 to 2.5, where the landing begins.
        Box("Step" + std::to_string(i), {0, top * 0.5f, 1.15f + 0.3f * static_cast<float>(i)},
            {2.0f, top, 0.3f});
    }
    Box("Landing", {0, riser * 2.5f, 2.5f + 2.0f}, {2.0f, riser * 5.0f, 4.0f});
    // 150 frames at 2 m/s are at most 5 m, which ends on the landing before its far edge at z =
    // 6.5.
    Walk(2.0f, 150);
    if (GetParam().climbs) {
        EXPECT_NEAR(FeetY(), riser * 5.0f, 0.05f);
        EXPECT_GT(player->transform().position().z, 2.6f);
        EXPECT_TRUE(cc->isGrounded());
    } else {
        EXPECT_NEAR(FeetY(), 0.0f, 0.05f);
        // Stopped by the first riser at z = 1, the capsule's centre stays about a radius short of
        // it.
        EXPECT_LT(player->transform().position().z, 1.0f);
    }
}

// Risers of 0.1 and 0.2 m are within the controller's 0.3 m step; 0.45 m is not.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterStairs,
                         ::testing::Values(StairCase{"Normal", 0.2f, true}, StairCase{"Shallow", 0.1f, true},
                                           StairCase{"TooHigh", 0.45f, false}),
                         [](const ::testing::TestParamInfo<StairCase>& info) {
                             return std::string(info.param.name);
                         });

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};

class CharacterSlopes : public CharacterControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(CharacterSlopes, WalksUpSlopesWithinTheLimit) {
    // A long ramp rising along +z from z = 1.
    const float a = glm::radians(GetParam().degrees);
    const float length = 6.0f;
    // The centre is half a length up the slope and half the 1 m thickness beneath the surface.
    // That puts the lower edge of the top face exactly at y = 0, at z = 1 - 0.5 sin(a), which is
    // 0.83 for 20 degrees, so there is no ledge at the foot.
    Box("Ramp", {0, std::sin(a) * length * 0.5f - std::cos(a) * 0.5f, 1.0f + std::cos(a) * length * 0.5f},
        {3.0f, 1.0f, length}, {-GetParam().degrees, 0.0f, 0.0f});
    Walk(2.0f, 120);
    if (GetParam().climbs)
        EXPECT_GT(FeetY(), 1.0f);
    else
        EXPECT_LT(FeetY(), 0.35f);
}

// 40 degrees must be climbed and 60 must not, so the slope limit has to lie between them.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterSlopes,
                         ::testing::Values(SlopeCase{"Gentle", 20.0f, true}, SlopeCase{"Steep", 40.0f, true},
                                           SlopeCase{"TooSteep", 60.0f, false}),
                         [](const ::testing::TestParamInfo<SlopeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CharacterControllerTest, WalksUnderALintelLowerThanItsHeightPlusAStep) {
    // A wall at z = 3 with a 1.2 m doorway whose lintel starts 1.95 m up: the 1.8 m capsule fits under it,
    // lifted by its 0.3 m step it would not.
    Box("WallLeft", {-1.6f, 1.5f, 3.0f}, {2.0f, 3.0f, 0.2f});
    Box("WallRight", {1.6f, 1.5f, 3.0f}, {2.0f, 3.0f, 0.2f});
    // The box spans y = 1.95 to 3.0. Lifted by a step, the capsule's top would be at 2.1 and hit
    // it, so a lift that does not fit must not stop the level move.
    Box("Lintel", {0.0f, 2.475f, 3.0f}, {1.2f, 1.05f, 0.2f});
    Walk(2.0f, 150);
    EXPECT_GT(player->transform().position().z, 4.0f) << "stopped at the doorway";
    EXPECT_NEAR(FeetY(), 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, SlidesPastADoorCasingItGrazes) {
    // A 0.9 m doorway (the house's bathroom arch, where it was found) whose casings stand 2 cm proud of the
    // wall; a 0.35 m capsule walking in off the middle slides round the casing's corner until it only grazes
    // it, and must go on through.
    auto box = [&](const char* name, glm::vec3 lo, glm::vec3 hi) { Box(name, (lo + hi) * 0.5f, hi - lo); };
    box("WallRight", {-11.40f, 0.0f, -7.70f}, {-8.40f, 4.2f, -7.60f});
    box("WallLeft", {-12.60f, 0.0f, -7.70f}, {-12.40f, 4.2f, -7.60f});
    box("CasingRight", {-11.45f, 0.0f, -7.72f}, {-11.40f, 2.15f, -7.48f});
    box("CasingLeft", {-12.40f, 0.0f, -7.72f}, {-12.35f, 2.15f, -7.48f});
    box("Lintel", {-12.35f, 2.1f, -7.70f}, {-11.45f, 4.2f, -7.50f});
    cc->radius = 0.35f;
    cc->height = 2.0f;
    cc->stepOffset = 0.35f;
    // The middle of the doorway is x = -11.9, so the capsule starts 0.3 m off it. Its side reaches
    // x = -11.25, 0.2 m behind the casing's edge at -11.45, and it has to slide that far to pass.
    player->transform().SetPosition({-11.6f, 1.02f, -8.3f});
    Walk(2.2f, 120);
    // 120 frames at 2.2 m/s would reach about z = -3.9, while the casings end at -7.48, so this
    // asks for a clear pass and still allows time lost in sliding.
    EXPECT_GT(player->transform().position().z, -6.5f)
        << "caught on the casing at (" << player->transform().position().x << ", " << player->transform().position().z << ")";
}

TEST_F(CharacterControllerTest, DoorClosingOnTheCapsulePushesItOut) {
    core::GameObject& door = Box("Door", {0, 1, 5}, {2.0f, 2.0f, 0.1f});
    Walk(0.0f, 2);
    door.transform().SetPosition({0.0f, 1.0f, 0.1f});
    // The door was placed by its transform, straight into the capsule; the step brings physics up
    // to date before Move has to resolve the overlap.
    Physics::Simulate(1.0f / 60.0f);
    cc->Move({0.0f, -0.01f, 0.0f});
    const float z = player->transform().position().z;
    // Either side of the door will do: z below -0.24 or above 0.44, which is the door's face plus
    // the radius, less 1 cm.
    EXPECT_TRUE(z < 0.1f - 0.05f - 0.3f + 0.01f || z > 0.1f + 0.05f + 0.3f - 0.01f)
        << "capsule left inside the door at z = " << z;
}

TEST_F(CharacterControllerTest, DisabledControllerNeitherMovesNorBlocks) {
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move({0, 0, 1}), CollisionNone);
    EXPECT_FLOAT_EQ(player->transform().position().z, 0.0f);
    RaycastHit hit;
    // Passes if the ray hits nothing or hits something else. The order matters: hit is only read
    // once the ray has reported a hit.
    ASSERT_TRUE(Physics::Raycast({0, 1, -3}, {0, 0, 1}, 10.0f, LayerMask::kAllLayers, hit) == false ||
                hit.gameObject() != player);
    cc->SetEnabled(true);
    // Once enabled again, the controller is found by rays like a collider, with no physics step
    // needed first.
    ASSERT_TRUE(Physics::Raycast({0, 1, -3}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), player);
}

} // namespace
} // namespace engine::physics::testing
