/*
 * Tests single tweens: timing, easing, loops, delays, callbacks, killing and the lifetime of
 * handles. A tween is made from a getter, a setter, an end value and a duration, configured by
 * chained calls, and then moves when the engine's Update is called with a scaled and an unscaled
 * step. The fixture's Run passes the same step for both, while tests about pausing or single large
 * frames call Update directly. Completed and killed tweens leave ActiveCount, and their handles
 * report inactive from then on.
 */
#include "engine/tween/TweenEngine.h"

#include "engine/tween/Curve.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine::tween {
namespace {

// Steps are powers of two so that clocks add up exactly and times on loop boundaries are hit exactly.
constexpr float kStep = 0.125f;

class TweenEngineTest : public ::testing::Test {
protected:
    /// Runs `seconds` of frames of kStep on scaled and unscaled time alike.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep)
            tweens.Update(kStep, kStep);
    }
    // Keeps a reference to `value`, which must outlive the tween's updates. The ease stays at the
    // engine's default, so tests that expect proportional values set Ease::Linear themselves.
    Tween Float(float& value, float end, float duration) {
        return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }

    TweenEngine tweens;
    float x = 0.0f;
};

TEST_F(TweenEngineTest, LinearTweenFollowsTheClockAndLandsExactlyOnTheEnd) {
    int completed = 0;
    Tween t = Float(x, 10.0f, 2.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    Run(1.5f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // Further frames after the end must not fire OnComplete again.
    Run(1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenEngineTest, DefaultEaseIsOutQuad) {
    Float(x, 10.0f, 1.0f);
    Run(0.5f);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, so 7.5; a linear tween would be at 5.
    EXPECT_FLOAT_EQ(x, 7.5f);
}

TEST_F(TweenEngineTest, StartValueIsReadWhenTheDelayEnds) {
    int started = 0;
    Float(x, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f).OnStart([&] { ++started; });
    Run(0.5f);
    x = 4.0f; // something else moved it while the tween waited
    // Reaches the end of the delay exactly: OnStart runs and 4 is taken as the start value, with
    // no progress yet. Half a second later x is 4 + 0.5 * (10 - 4) = 7.
    Run(0.5f);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(x, 4.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 7.0f);
}

TEST_F(TweenEngineTest, FromStartsAtTheGivenValueAndReturnsToTheCurrentOne) {
    x = 3.0f;
    // From swaps the ends: x jumps to 10 and travels back to the 3 it held, passing 6.5 halfway.
    Float(x, 10.0f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_EQ(x, 10.0f); // jumps at once, before any update
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 6.5f);
    Run(0.5f);
    EXPECT_EQ(x, 3.0f);
}

// One row of the loop table: the loop settings, the moment to look at and what must hold there.
struct LoopCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    std::string name;
    // Number of passes; -1 repeats without end.
    int loops;
    LoopType type;
    // Seconds to run, a multiple of kStep so that the last frame lands on it exactly.
    float at;
    float expected;
    bool activeAfter;
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, ValueAtTime) {
    const LoopCase& c = GetParam();
    TweenEngine tweens;
    float x = 0.0f;
    // One pass takes 1 s from 0 to 10, so the fraction of `at` gives the position in the pass and
    // its whole part the number of passes already done.
    Tween t = tweens.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type);
    for (float time = 0.0f; time < c.at; time += kStep)
        tweens.Update(kStep, kStep);
    EXPECT_FLOAT_EQ(x, c.expected);
    EXPECT_EQ(t.IsActive(), c.activeAfter);
}

// For EndlessYoyo at 11.25, eleven passes are done and the twelfth runs backwards: 10 * (1 - 0.25)
// = 7.5. At the final boundary a Restart tween stays on 10 instead of wrapping to 0, and a Yoyo
// tween rests on 0 after an even number of passes and on 10 after an odd one.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoops,
    ::testing::Values(LoopCase{"RestartFirstLoop", 3, LoopType::Restart, 0.25f, 2.5f, true},
                      LoopCase{"RestartSecondLoop", 3, LoopType::Restart, 1.25f, 2.5f, true},
                      LoopCase{"RestartThirdLoop", 3, LoopType::Restart, 2.5f, 5.0f, true},
                      LoopCase{"RestartEndsAtEnd", 3, LoopType::Restart, 3.0f, 10.0f, false},
                      LoopCase{"YoyoGoesBack", 2, LoopType::Yoyo, 1.25f, 7.5f, true},
                      LoopCase{"YoyoEvenEndsAtStart", 2, LoopType::Yoyo, 2.0f, 0.0f, false},
                      LoopCase{"YoyoOddEndsAtEnd", 3, LoopType::Yoyo, 3.0f, 10.0f, false},
                      LoopCase{"YoyoThirdLoopForward", 3, LoopType::Yoyo, 2.25f, 2.5f, true},
                      LoopCase{"EndlessRestart", -1, LoopType::Restart, 10.25f, 2.5f, true},
                      LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, 11.25f, 7.5f, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweenEngineTest, ZeroDurationCompletesOnTheFirstUpdate) {
    int completed = 0;
    Float(x, 5.0f, 0.0f).OnComplete([&] { ++completed; });
    // Even with no duration, nothing is written until the first update.
    EXPECT_EQ(x, 0.0f);
    tweens.Update(0.016f, 0.016f);
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenEngineTest, TimeScaleZeroStopsScaledTweensButNotUnscaledOnes) {
    float y = 0.0f;
    float z = 0.0f;
    Float(x, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    // SetUpdate(true) puts y on unscaled time: of the paused second, 0.5 s goes to its delay and
    // 0.5 s to the movement.
    Float(y, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetUpdate(true);
    Float(z, 1.0f, 1.0f).SetEase(Ease::Linear).SetTimeScale(2.0f);
    for (int i = 0; i < 8; ++i)
        tweens.Update(0.0f, kStep); // one paused second
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(z, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    // x has used 0.25 s of its 0.5 s delay, while z runs at double speed and covers 0.5.
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(x, 0.0f); // still inside its delay
    EXPECT_FLOAT_EQ(z, 0.5f);
}

TEST_F(TweenEngineTest, KillByTargetAndKillAllNeverComplete) {
    // a and b serve as target identities through their addresses; their values are not used.
    int a = 0;
    int b = 0;
    int completed = 0;
    float y = 0.0f;
    float z = 0.0f;
    Tween t1 = Float(x, 1.0f, 1.0f).SetTarget(&a).OnComplete([&] { ++completed; });
    Float(y, 1.0f, 1.0f).SetTarget(&a).OnComplete([&] { ++completed; });
    Tween t3 = Float(z, 1.0f, 1.0f).SetTarget(&b).OnComplete([&] { ++completed; });
    Run(0.5f);
    const float xAtKill = x;
    EXPECT_EQ(tweens.Kill(&a), 2);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    EXPECT_FALSE(t1.IsActive());
    t1.SetDelay(3.0f).SetLoops(2).OnComplete([&] { ++completed; }).Kill(true); // no-ops on a dead tween
    EXPECT_EQ(tweens.KillAll(), 1);
    EXPECT_FALSE(t3.IsActive());
    Run(2.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(x, xAtKill);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenEngineTest, KillWithCompleteJumpsToTheEndAndCompletes) {
    int a = 0;
    int completed = 0;
    Float(x, 8.0f, 4.0f).SetTarget(&a).SetDelay(1.0f).OnComplete([&] { ++completed; });
    Run(0.5f);
    // The tween is still inside its 1 s delay, yet completing it writes the end value and calls
    // OnComplete.
    EXPECT_EQ(tweens.Kill(&a, true), 1);
    EXPECT_EQ(x, 8.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenEngineTest, TweenCreatedInACallbackStartsOnTheNextUpdateAndAdvancesOnce) {
    float y = 0.0f;
    int started = 0;
    Float(x, 1.0f, kStep).OnComplete([&] {
        Float(y, 1.0f, 1.0f).SetEase(Ease::Linear).OnStart([&] { ++started; });
    });
    tweens.Update(kStep, kStep);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    // The new tween gets this step and nothing from the update that created it; otherwise y would
    // be 0.375.
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(y, 0.25f);
}

TEST_F(TweenEngineTest, KillingFromCallbacksIsSafeAndStopsTheKilled) {
    float y = 0.0f;
    int completed = 0;
    // The first completes and kills everything, including the second that would update after it.
    Float(x, 1.0f, 0.25f).OnComplete([&] { tweens.KillAll(); });
    Float(y, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Run(0.125f);
    EXPECT_FLOAT_EQ(y, 0.125f);
    // Relies on tweens updating in the order they were created: x finishes first and its callback
    // kills y's tween before that one takes this step, so y stays at 0.125.
    tweens.Update(0.125f, 0.125f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.125f);
    EXPECT_EQ(tweens.ActiveCount(), 0);

    // A tween that kills itself from its own update runs no further callback.
    Tween self;
    int updates = 0;
    // The callback captures the handle by reference and is assigned before any update runs it, so
    // `self` is set by the time it is used.
    self = Float(x, 5.0f, 1.0f).OnUpdate([&] {
        ++updates;
        self.Kill();
    });
    self.OnComplete([&] { ++completed; });
    Run(2.0f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenEngineTest, HandlesNeverReachAnotherTweenOrAGoneEngine) {
    Tween old = Float(x, 1.0f, 0.0f);
    tweens.Update(kStep, kStep);
    float y = 0.0f;
    Tween fresh = Float(y, 1.0f, 1.0f); // may reuse the finished tween's slot
    // The stale handle must miss, even if both tweens have occupied the same slot.
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());

    Tween orphan;
    {
        // The engine dies at the end of this block while the handle lives on. Afterwards the
        // handle reports inactive, ignores calls and gives a duration of 0.
        TweenEngine local;
        orphan = local.To([&] { return x; }, [&](float v) { x = v; }, 2.0f, 1.0f);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.SetEase(Ease::InBack).Kill(true);
    EXPECT_EQ(orphan.Duration(), 0.0f);
}

TEST_F(TweenEngineTest, VectorsColoursAndQuaternions) {
    glm::vec3 p(0.0f);
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.0f);
    glm::quat q = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
    tweens.To([&] { return p; }, [&](glm::vec3 v) { p = v; }, glm::vec3(2, 4, -6), 1.0f)
        .SetEase(Ease::Linear);
    tweens.To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(0, 0.5f, 1, 1), 1.0f)
        .SetEase(Ease::Linear);
    // 10 degrees to 350 degrees about y: the short way passes through 0, not 180.
    tweens
        .To([&] { return q; }, [&](glm::quat v) { q = v; },
            glm::angleAxis(glm::radians(350.0f), glm::vec3(0, 1, 0)), 1.0f)
        .SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_FLOAT_EQ(p.z, -3.0f);
    EXPECT_FLOAT_EQ(colour.x, 0.5f);
    EXPECT_FLOAT_EQ(colour.w, 0.5f);
    // The angle is measured from no rotation at all; the long way round would give 180 here.
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 0.0f, 0.01f);
}

TEST_F(TweenEngineTest, CustomCurves) {
    float y = 0.0f;
    // At a quarter of the time the cubic gives 0.25^3 * 10 = 0.15625. The curve below climbs to 1
    // by half time, so it is at 0.5 there, and y at 5.
    Float(x, 10.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    Float(y, 10.0f, 1.0f).SetEase(Curve::Linear({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}}));
    Run(0.25f);
    EXPECT_FLOAT_EQ(x, 10.0f * 0.25f * 0.25f * 0.25f);
    EXPECT_FLOAT_EQ(y, 5.0f);
}

TEST_F(TweenEngineTest, ExpiredLinkKillsSilentlyBeforeTheSetterRuns) {
    // The sole owner of the linked object. The engine must not share ownership, or the reset below
    // would not expire the link.
    auto life = std::make_shared<int>(0);
    int writes = 0;
    int completed = 0;
    tweens
        .To([&] { return x; },
            [&](float v) {
                x = v;
                ++writes;
            },
            1.0f, 1.0f)
        .SetLink(life)
        .OnComplete([&] { ++completed; });
    Run(0.25f);
    // Two frames, one write each. The count must stay there, since the link is checked before the
    // setter is called.
    EXPECT_EQ(writes, 2);
    life.reset();
    tweens.Update(kStep, kStep);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    Run(1.0f);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

} // namespace
} // namespace engine::tween
