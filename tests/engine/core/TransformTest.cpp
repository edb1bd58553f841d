/*
 * Checks the rotation conventions, parenting and point conversion of Transform against poses
 * worked out by hand. Each test runs in an empty scene: setup clears the static SceneManager,
 * registers scene 0 with a loader that builds nothing, and loads it, and teardown shuts the
 * manager down again. Objects are created through the manager and used by reference, so those
 * references must not outlive the test. Angles are in degrees, with +z forward, +x right and +y
 * up.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

using namespace engine::core;

namespace {

// Compares each component on its own with an absolute tolerance, so a failure names the axis that
// is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scene state is static, so whatever an earlier test left behind is cleared before scene 0
        // is registered.
        SceneManager::Shutdown();
        SceneManager::Register(0, "test", [](Scene&) { return true; });
        SceneManager::LoadSceneNow(0);
    }
    void TearDown() override { SceneManager::Shutdown(); }
    GameObject& Make(const char* name) { return SceneManager::CreateObject(name); }
};

// An orientation in degrees with the three unit axes it must give in world space.
struct DirectionCase {
    glm::vec3 euler;
    glm::vec3 forward;
    glm::vec3 right;
    glm::vec3 up;
};

TEST_F(TransformTest, EulerAnglesGiveLeftHandedDirections) {
    // The last row combines two turns: pitching down 45 takes forward to (0, -0.7071, 0.7071), and
    // yawing right by 90 then swings its z part onto +x.
    const DirectionCase cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // yaw right seen from above
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},  // pitch down
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},  // roll
        {{45, 90, 0}, {0.7071f, -0.7071f, 0}, {0, 0, -1}, {0.7071f, 0.7071f, 0}},
    };
    for (const auto& c : cases) {
        Transform& t = Make("t").transform();
        t.SetEulerAngles(c.euler);
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(t.forward(), c.forward);
        ExpectNear(t.right(), c.right);
        ExpectNear(t.up(), c.up);
    }
}

TEST_F(TransformTest, EulerOrderIsZThenXThenY) {
    // Roll first, then pitch, then yaw: yaw of the rolled and pitched frame.
    const glm::vec3 e{30, 50, 70};
    // Quaternion products apply from right to left, so the roll on the right acts first and the
    // yaw on the left last.
    const glm::quat expected = glm::angleAxis(glm::radians(50.f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(30.f), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(70.f), glm::vec3(0, 0, 1));
    const glm::quat q = EulerToQuat(e);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-6f);
}

TEST_F(TransformTest, EulerReadBackIsInRangeAndRoundTrips) {
    // Covers negative angles, more than a full turn, pitch close to straight up and down, and
    // values just beside the wrap, where the result must stay below 360.
    const glm::vec3 inputs[] = {{-10, -20, -30}, {370, 725, -1}, {0, 359.9f, 0}, {-0.0001f, 0, 0},
                                {80, 190, 10},   {-80, 0, 300},  {89.99f, 45, 0}, {0, -90, 0}};
    for (const auto& in : inputs) {
        // Angles need not come back as given, since 370 and 10 are the same pitch. The test
        // therefore checks the range of each angle and compares the rotations.
        const glm::vec3 out = QuatToEuler(EulerToQuat(in));
        SCOPED_TRACE(testing::Message() << in.x << "," << in.y << "," << in.z);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            EXPECT_LT(out[i], 360.0f);
        }
        // Same rotation back.
        EXPECT_NEAR(std::abs(glm::dot(EulerToQuat(out), EulerToQuat(in))), 1.0f, 1e-5f);
    }
    const glm::vec3 plain = QuatToEuler(EulerToQuat({-10, -20, -30}));
    ExpectNear(plain, {350, 340, 330}, 1e-3f);
}

TEST_F(TransformTest, StraightDownReadsBackWithoutRoll) {
    // At 90 degrees of pitch, yaw and roll turn about the same axis, so only their combination is
    // defined. The read-back must put all of it into yaw. The tolerance is wider because the
    // angles are sensitive to rounding here.
    const glm::vec3 out = QuatToEuler(EulerToQuat({90, 30, 0}));
    ExpectNear(out, {90, 30, 0}, 1e-2f);
}

TEST_F(TransformTest, ParentingKeepsOrResetsTheWorldPose) {
    GameObject& parent = Make("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});

    GameObject& kept = Make("kept");
    kept.transform().SetPosition({1, 2, 3});
    // Keeping the world pose means the local values must absorb the parent's offset, turn and
    // scale of 2, which leaves a local scale of 0.5.
    kept.transform().SetParent(&parent.transform(), true);
    ExpectNear(kept.transform().position(), {1, 2, 3});
    ExpectNear(kept.transform().lossyScale(), {1, 1, 1});
    ExpectNear(kept.transform().forward(), {0, 0, 1});

    GameObject& reset = Make("reset");
    reset.transform().SetLocalPosition({0, 0, 1});
    reset.transform().SetParent(&parent.transform(), false);
    ExpectNear(reset.transform().localPosition(), {0, 0, 1});
    // Local +z of a parent turned right by 90 points along world +x, scaled by 2.
    ExpectNear(reset.transform().position(), {12, 0, 0});
    ExpectNear(reset.transform().forward(), {1, 0, 0});

    kept.transform().SetParent(nullptr, true);
    ExpectNear(kept.transform().position(), {1, 2, 3});
    // Detaching one child must leave the other, which is still attached, in the parent's list.
    EXPECT_EQ(parent.transform().childCount(), 1);
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
    Transform& t = Make("eye").transform();
    t.SetPosition({0, 1, 0});
    // The target is at height -2 and the eye at 1, so the offset is (3, -3, 0): 45 degrees down
    // and 90 to the right.
    t.LookAt({3, 1 - 3, 0});
    ExpectNear(t.forward(), glm::normalize(glm::vec3(3, -3, 0)));
    EXPECT_NEAR(t.eulerAngles().x, 45.0f, 1e-3f);
    EXPECT_NEAR(t.eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TransformTest, RotatePointsAndDirectionsThroughTheChain) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    b.transform().SetParent(&a.transform(), false);
    // The parent turns after the child was attached, so the child's world position must follow:
    // half a turn takes local +x to world -x.
    a.transform().SetEulerAngles({0, 180, 0});
    b.transform().SetLocalPosition({1, 0, 0});
    ExpectNear(b.transform().position(), {-1, 0, 0});
    ExpectNear(a.transform().InverseTransformPoint({-1, 0, 0}), {1, 0, 0});
    // Setting a world position goes back through the parent's half turn, so z = -5 is stored
    // locally as 5.
    b.transform().SetPosition({0, 0, -5});
    ExpectNear(b.transform().localPosition(), {0, 0, 5});
}

} // namespace
