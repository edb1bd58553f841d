/*
 * Checks keyframed clips on their own, then an animator driving a whole figure. The clip tests
 * sample into a pose and look entries up by path. The animator tests load a scene that builds the
 * figure, set boolean parameters, advance time in fixed steps, and then read the state name and
 * the transforms the clips moved. One test steps the game loop instead of the animator, so
 * playback inside a frame is covered too. Scene and time are global state, which is why the
 * fixture resets both before loading.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/GameLoop.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/samples/PrimitiveFigure.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

using engine::core::GameObject;
using engine::core::SceneManager;

// Folds angles above 180 to negative ones, so 350 reads as -10 and a small swing either way stays
// close to zero.
float Pitch(const engine::core::Transform& t) {
    float x = t.localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
}

TEST(AnimationClipTest, InterpolatesKeysAndLoopsOrHolds) {
    AnimationClip walk("Walk", true);
    walk.Position("Leg", 0.0f, {0, 0, 0}).Position("Leg", 1.0f, {0, 2, 0});
    walk.Rotation("Leg", 0.0f, {0, 0, 0}).Rotation("Leg", 1.0f, {0, 90, 0});
    AnimationClip once("Die", false);
    once.Position("Leg", 1.0f, {0, 2, 0}).Position("Leg", 0.0f, {0, 0, 0}); // keys given out of order
    EXPECT_FLOAT_EQ(walk.length(), 1.0f);

    struct Case {
        const AnimationClip* clip;
        float time;
        float y;
    };
    // At 1.25 s the looping clip wraps to 0.25 s and gives 2 * 0.25 = 0.5, while the other clip at
    // 3 s holds its last key, 2.
    for (const Case c : {Case{&walk, 0.25f, 0.5f}, Case{&walk, 1.25f, 0.5f}, Case{&once, 0.5f, 1.0f},
                         Case{&once, 3.0f, 2.0f}}) {
        AnimationPose pose;
        c.clip->Sample(c.time, pose);
        const AnimationPose::Entry* e = pose.Find("Leg");
        ASSERT_NE(e, nullptr);
        EXPECT_NEAR(e->position.y, c.y, 1e-5f) << c.clip->name() << " at " << c.time;
    }
    AnimationPose pose;
    walk.Sample(0.5f, pose);
    EXPECT_NEAR(engine::core::QuatToEuler(pose.Find("Leg")->rotation).y, 45.0f, 1e-3f);
    EXPECT_EQ(pose.Find("Arm"), nullptr);
}

TEST(AnimationClipTest, ProceduralClipsAddToThePose) {
    AnimationClip look("Look", true);
    look.Position("Head", 0.0f, {0, 1, 0});
    // The only key sits at 0 s, so the length of 4 comes from the second argument here. At 1 s the
    // callback writes a yaw of 10 degrees.
    look.Procedural([](float t, AnimationPose& p) { p.SetEuler("Head", {0, t * 10.0f, 0}); }, 4.0f);
    EXPECT_FLOAT_EQ(look.length(), 4.0f);
    AnimationPose pose;
    look.Sample(5.0f, pose); // wraps to 1 s
    const AnimationPose::Entry* head = pose.Find("Head");
    ASSERT_NE(head, nullptr);
    // The key supplies the position and the callback the rotation, and both must end up in the
    // same entry.
    EXPECT_TRUE(head->hasPosition && head->hasRotation);
    EXPECT_NEAR(engine::core::QuatToEuler(head->rotation).y, 10.0f, 1e-3f);
}

class AnimatorTest : public ::testing::Test {
protected:
    // The scene callback stores the figure, so loading has to succeed before a component or child
    // is looked up through it.
    void SetUp() override {
        SceneManager::Shutdown();
        engine::core::Time::Reset();
        SceneManager::Register(0, "Figure", [this](engine::core::Scene& scene) {
            figure = &PrimitiveFigure::Build(scene, {0, 0, 0}, 0.0f);
            return true;
        });
        ASSERT_TRUE(SceneManager::LoadSceneNow(0));
        animator = figure->GetComponent<Animator>();
        leftLeg = figure->transform().Find("Hips")->Find("LeftLeg");
        head = figure->transform().Find("Hips")->Find("Torso")->Find("Head");
    }
    void TearDown() override { SceneManager::Shutdown(); }
    /// Plays `seconds` in steps of 1/60.
    void Play(float seconds) {
        // Adding 0.5 rounds to the nearest step count, so a product just below a whole number
        // loses no step; 0.5 s gives 30 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            animator->Advance(1.0f / 60.0f);
    }
    GameObject* figure = nullptr;
    Animator* animator = nullptr;
    engine::core::Transform* leftLeg = nullptr;
    engine::core::Transform* head = nullptr;
};

TEST_F(AnimatorTest, WalksHaltsAndCrossFadesBackToRest) {
    ASSERT_NE(leftLeg, nullptr);
    Play(0.5f);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_NEAR(Pitch(*leftLeg), 0.0f, 1e-3f);

    animator->SetBool(PrimitiveFigure::kWalk, true);
    Play(0.1f);
    // The target state counts as current from the start of the cross-fade, not from its end.
    EXPECT_EQ(animator->currentState(), "Walk");
    EXPECT_TRUE(animator->IsInTransition());
    Play(0.3f); // 0.4 s into the walk: the left leg swings back
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_GT(std::abs(Pitch(*leftLeg)), 5.0f);

    animator->SetBool(PrimitiveFigure::kWalk, false);
    Play(0.5f);
    EXPECT_EQ(animator->currentState(), "Idle");
    // Idle does not move the legs: they are back where they were built.
    EXPECT_NEAR(Pitch(*leftLeg), 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, LungeWaitsForItsEndAndDeathIsNeverLeft) {
    animator->SetBool(PrimitiveFigure::kLunge, true);
    Play(0.1f);
    EXPECT_EQ(animator->currentState(), "Lunge");
    animator->SetBool(PrimitiveFigure::kLunge, false);
    Play(0.3f); // the lunge plays on to its end before going back
    EXPECT_EQ(animator->currentState(), "Lunge");
    Play(0.5f);
    EXPECT_EQ(animator->currentState(), "Idle");

    animator->SetBool(PrimitiveFigure::kDead, true);
    // Lunge and walk are requested together with death, and neither may win over it or lead out of
    // it.
    animator->SetBool(PrimitiveFigure::kLunge, true);
    animator->SetBool(PrimitiveFigure::kWalk, true);
    Play(2.0f);
    EXPECT_EQ(animator->currentState(), "Die");
    EXPECT_GE(animator->normalizedTime(), 1.0f);
    // Lying on the ground.
    EXPECT_LT(figure->transform().Find("Hips")->localPosition().y, 0.3f);
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroFreezes) {
    Play(0.2f);
    const glm::quat before = head->localRotation();
    animator->SetBool(PrimitiveFigure::kLook, true);
    animator->speed = 0.0f;
    Play(1.0f);
    // Idle had already run for 0.2 s, so a time of zero means the change to Look was taken even
    // though playback is frozen.
    EXPECT_EQ(animator->stateTime(), 0.0f);
    EXPECT_EQ(head->localRotation(), before);
    animator->speed = 2.0f;
    // Half a second at double speed adds 1 s of state time.
    Play(0.5f);
    EXPECT_EQ(animator->currentState(), "Look");
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(animator->stateTime(), 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, RunsInTheGameLoopAndSurvivesDestroyedParts) {
    animator->SetBool(PrimitiveFigure::kLook, true);
    for (int i = 0; i < 90; ++i)
        engine::platform::GameLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(animator->currentState(), "Look");
    const float yaw = head->localEulerAngles().y;
    // Measures the shorter way round: a yaw of 350 is 10 degrees from straight ahead.
    EXPECT_GT(std::min(yaw, 360.0f - yaw), 10.0f) << yaw; // the head has turned away from straight ahead
    // The Look clip turns this head, so the steps below run it with its target gone. The head
    // pointer must not be used from here on.
    SceneManager::Destroy(head->gameObject());
    for (int i = 0; i < 10; ++i)
        engine::platform::GameLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(animator->currentState(), "Look");
}

TEST_F(AnimatorTest, UnknownStatesAndPathsAreHarmless) {
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_TRUE(animator->Play("Walk"));
    // No step lies between the call and this check, so Play has to switch state immediately.
    EXPECT_EQ(animator->currentState(), "Walk");
    auto clip = std::make_shared<AnimationClip>("Ghost");
    clip->Position("No/Such/Part", 1.0f, {1, 2, 3});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Ghost", clip);
    // Swaps the controller under a running animator, which must leave Walk and enter the new
    // controller's single state.
    animator->controller = controller;
    Play(0.5f);
    EXPECT_EQ(animator->currentState(), "Ghost");
}

} // namespace
} // namespace engine::render
