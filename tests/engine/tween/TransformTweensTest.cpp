/*
 * Checks the helpers that tween a Transform's position, rotation and scale. Each test starts
 * tweens on the fixture's door with the fixture's engine passed in, advances them with Run and
 * compares the resulting transform, mostly within a small tolerance. The last two tests cover
 * lifetime: tweens can be killed through the address of their Transform, and they end by
 * themselves when the object is destroyed.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace engine::tween {
namespace {

using core::GameObject;
using core::Transform;

constexpr float kStep = 0.125f;

/// Smallest difference between two angles in degrees (0..180).
float AngleBetween(float a, float b) {
    // fmod drops whole turns, and a remainder above 180 is folded back: 350 and 5 differ by 345,
    // which becomes 15.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

class TransformTweensTest : public ::testing::Test {
protected:
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep)
            tweens.Update(kStep, kStep);
    }
    // Compare the result through AngleBetween, so that either form of a heading, such as -10 or
    // 350, is accepted. The door must still exist.
    float Yaw() const { return door->transform().eulerAngles().y; }

    TweenEngine tweens;
    // Held by pointer so that a test can destroy the door while its tweens are running.
    std::unique_ptr<GameObject> door = std::make_unique<GameObject>("Door");
};

TEST_F(TransformTweensTest, MoveReachesTheWorldPositionUnderAScaledParent) {
    GameObject parent("Frame");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    parent.transform().SetLocalScale(glm::vec3(2.0f));
    door->transform().SetParent(&parent.transform());
    door->transform().SetPosition({10.0f, 5.0f, 0.0f});
    // The target is in world space. Under a parent at x = 10 with scale 2 it becomes local ((12 -
    // 10) / 2, 5 / 2, 4 / 2) = (1, 2.5, 2).
    DoMove(door->transform(), {12.0f, 5.0f, 4.0f}, 1.0f, tweens).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(door->transform().position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(door->transform().position().z, 2.0f, 1e-4f);
    Run(0.5f);
    EXPECT_NEAR(glm::length(door->transform().position() - glm::vec3(12.0f, 5.0f, 4.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(door->transform().localPosition() - glm::vec3(1.0f, 2.5f, 2.0f)), 0.0f, 1e-5f);
}

TEST_F(TransformTweensTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    Transform& t = door->transform();
    t.SetPosition({1.0f, 2.0f, 3.0f});
    // Each helper may write its own axis alone. If either wrote back a whole stored position, x
    // would return to 1 after the push to 9. The door has no parent here, so local and world z
    // agree.
    DoMoveY(t, 7.0f, 1.0f, tweens);
    DoLocalMoveZ(t, -3.0f, 0.5f, tweens);
    Run(0.25f);
    t.SetPosition({9.0f, t.position().y, t.position().z}); // the player pushes it sideways meanwhile
    Run(0.75f);
    EXPECT_EQ(t.position(), glm::vec3(9.0f, 7.0f, -3.0f));
}

TEST_F(TransformTweensTest, FastRotationTakesTheShortWay) {
    door->transform().SetEulerAngles({0.0f, 10.0f, 0.0f});
    // The short way from 10 to 350 is -20 degrees: 5 after a quarter, 0 at the half, and -10,
    // which is 350, at the end.
    DoRotate(door->transform(), {0.0f, 350.0f, 0.0f}, 1.0f, RotateMode::Fast, tweens).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_NEAR(AngleBetween(Yaw(), 5.0f), 0.0f, 0.01f);
    Run(0.25f);
    EXPECT_NEAR(AngleBetween(Yaw(), 0.0f), 0.0f, 0.01f);
    Run(0.5f);
    EXPECT_NEAR(AngleBetween(Yaw(), 350.0f), 0.0f, 0.01f);
}

TEST_F(TransformTweensTest, AddedAnglesGoPastHalfATurn) {
    // Three quarters of 270 is 202.5, a heading that the 90 degree short way round does not visit.
    DoRotate(door->transform(), {0.0f, 270.0f, 0.0f}, 1.0f, RotateMode::WorldAxisAdd, tweens)
        .SetEase(Ease::Linear);
    Run(0.75f);
    // The short way to 270 would pass 315; adding angles passes 202.5 on the way round.
    EXPECT_NEAR(AngleBetween(Yaw(), 202.5f), 0.0f, 0.01f);
    Run(0.25f);
    EXPECT_NEAR(AngleBetween(Yaw(), 270.0f), 0.0f, 0.01f);
}

TEST_F(TransformTweensTest, AddedAnglesTurnAboutWorldAxesFromTheStartRotation) {
    // Tilted 90 degrees about x first; a yaw added about world y then swings the tilted forward round.
    door->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    DoRotate(door->transform(), {0.0f, 90.0f, 0.0f}, 1.0f, RotateMode::WorldAxisAdd, tweens);
    Run(1.0f);
    // The right-hand factor applies first: the tilt about x, then the yaw about world y. Swapped,
    // the yaw would turn about the door's own tilted axis.
    const glm::quat expected =
        core::EulerToQuat({0.0f, 90.0f, 0.0f}) * core::EulerToQuat({90.0f, 0.0f, 0.0f});
    // q and -q are the same rotation, so the sign of the dot product is dropped; 1 means equal.
    EXPECT_NEAR(std::fabs(glm::dot(door->transform().rotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(TransformTweensTest, LookAtAndScale) {
    door->transform().SetPosition({1.0f, 0.0f, 1.0f});
    // From (1, 0, 1) the point lies along (0, 3, 3), so the door ends up facing 45 degrees
    // upwards.
    DoLookAt(door->transform(), {1.0f, 3.0f, 4.0f}, 0.5f, {0.0f, 1.0f, 0.0f}, tweens);
    DoScale(door->transform(), 3.0f, 0.5f, tweens);
    Run(0.5f);
    const glm::vec3 forward = door->transform().forward();
    EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(0.0f, 3.0f, 3.0f))), 1.0f, 1e-5f);
    EXPECT_EQ(door->transform().localScale(), glm::vec3(3.0f));
}

TEST_F(TransformTweensTest, KillByTransformStopsOnlyItsTweens) {
    GameObject key("Key");
    DoMove(door->transform(), {0.0f, 0.0f, 5.0f}, 1.0f, tweens);
    DoScale(door->transform(), 2.0f, 1.0f, tweens);
    DoMove(key.transform(), {0.0f, 1.0f, 0.0f}, 1.0f, tweens);
    Run(0.5f);
    // The move and the scale both count as tweens of this Transform, hence 2; the key's move runs
    // on to its end.
    EXPECT_EQ(tweens.Kill(&door->transform()), 2);
    const glm::vec3 stopped = door->transform().position();
    Run(1.0f);
    EXPECT_EQ(door->transform().position(), stopped);
    EXPECT_EQ(key.transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(TransformTweensTest, TweenDiesSilentlyOnceItsObjectIsFreed) {
    int completed = 0;
    DoMove(door->transform(), {0.0f, 0.0f, 5.0f}, 1.0f, tweens).OnComplete([&] { ++completed; });
    // Inside a sequence too: the sequence carries on, the nested move no longer touches the object.
    int sequenceDone = 0;
    tweens.NewSequence()
        .Append(DoRotate(door->transform(), {0.0f, 90.0f, 0.0f}, 1.0f, RotateMode::Fast, tweens))
        .OnComplete([&] { ++sequenceDone; });
    Run(0.25f);
    // Both the plain move and the rotation inside the sequence are a quarter done here.
    door.reset();
    tweens.Update(kStep, kStep);
    // The one left is the sequence, which keeps its length of 1 s and still completes; the move
    // was dropped without OnComplete.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Run(1.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(sequenceDone, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

} // namespace
} // namespace engine::tween
