/*
 * Exercises sequences, which play tweens, intervals and callbacks along one timeline. Most tests
 * build a sequence on the fixture's engine, step it with Run in frames of 0.125 s, and compare
 * values, callback counts and recorded start times at chosen moments. The tweens read and write
 * floats of the test body through captured references, so those floats must live for as long as
 * the engine is still updated. The eased suite has an engine of its own and irregular steps,
 * because its moments do not fall on the frame grid.
 */
#include "engine/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine::tween {
namespace {

constexpr float kStep = 0.125f;
constexpr double kPi = 3.14159265358979323846;

class SequenceTest : public ::testing::Test {
protected:
    // A length off the grid rounds up: Run(0.3f) would take three frames, 0.375 s.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) {
            // Advanced before the update, so that a callback running inside it reads the time at
            // which the frame ends.
            clock += kStep;
            tweens.Update(kStep, kStep);
        }
    }
    /// A linear tween of `value` that records, on `starts`, the clock at which it started.
    Tween Linear(float& value, float end, float duration) {
        return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    Tween Recorded(float& value, float end, float duration, std::vector<float>& starts) {
        return Linear(value, end, duration).OnStart([this, &starts] { starts.push_back(clock); });
    }

    TweenEngine tweens;
    // Total time stepped by Run; direct calls to tweens.Update leave it unchanged.
    float clock = 0.0f;
};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceItemsOnTheTimeline) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    std::vector<float> startA, startB, startC, startD;
    Sequence s = tweens.NewSequence();
    // Timeline: a 0 to 1, b 1 to 1.5, c joined to b's start and so 1 to 3, d 0.5 to 0.75 without
    // moving the end, then the interval from 3 to 3.5.
    s.Append(Recorded(a, 1.0f, 1.0f, startA))
        .Append(Recorded(b, 1.0f, 0.5f, startB))
        .Join(Recorded(c, 1.0f, 2.0f, startC))
        .Insert(0.5f, Recorded(d, 1.0f, 0.25f, startD))
        .AppendInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
    EXPECT_EQ(tweens.ActiveCount(), 1); // the nested tweens run with their sequence
    Run(3.375f);
    EXPECT_TRUE(s.IsActive());
    Run(kStep);
    EXPECT_FALSE(s.IsActive());
    // OnStart runs in the frame that reaches the start, so a start at s shows as the clock after it.
    EXPECT_EQ(startA, std::vector<float>{kStep});
    EXPECT_EQ(startB, std::vector<float>{1.0f});
    EXPECT_EQ(startC, std::vector<float>{1.0f});
    EXPECT_EQ(startD, std::vector<float>{0.5f});
    EXPECT_EQ(a + b + c + d, 4.0f);
}

TEST_F(SequenceTest, NextTweenOnTheSameValueStartsWhereThePreviousEnded) {
    float x = 0.0f;
    // The second tween has to read x when its turn comes. At 1.5 s that gives 5 + 0.5 * (10 - 5) =
    // 7.5; a start value of 0 read while appending would give 5.
    tweens.NewSequence().Append(Linear(x, 5.0f, 1.0f)).Append(Linear(x, 10.0f, 1.0f));
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(x, 7.5f);
}

TEST_F(SequenceTest, IntervalThenCallbackIsADelayOnScaledTime) {
    int calls = 0;
    Sequence s = tweens.NewSequence().AppendInterval(1.0f).AppendCallback([&] { ++calls; });
    for (int i = 0; i < 40; ++i)
        tweens.Update(0.0f, kStep); // paused: real time passes, game time does not
    EXPECT_EQ(calls, 0);
    // Seven frames end at 0.875, one short of the callback at 1.0.
    Run(0.875f);
    EXPECT_EQ(calls, 0);
    Run(kStep);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.IsActive());

    // Killed with everything else (leaving the house): the action never runs.
    tweens.NewSequence().AppendInterval(1.0f).AppendCallback([&] { ++calls; });
    Run(0.5f);
    tweens.KillAll();
    Run(2.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, PrependIntervalAndInsertCallbackOrder) {
    std::vector<std::string> order;
    float x = 0.0f;
    // The prepended half second shifts what was placed before it: "start" moves to 0.5, "middle"
    // from 0.25 to 0.75, and the tween's end and "end" both to 1.0. There the tween's OnComplete
    // comes first.
    tweens.NewSequence()
        .AppendCallback([&] { order.push_back("start"); })
        .Append(Linear(x, 1.0f, 0.5f).OnComplete([&] { order.push_back("tween"); }))
        .AppendCallback([&] { order.push_back("end"); })
        .InsertCallback(0.25f, [&] { order.push_back("middle"); })
        .PrependInterval(0.5f);
    Run(0.375f);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(x, 0.0f);
    Run(kStep);
    EXPECT_EQ(order, std::vector<std::string>{"start"});
    Run(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "middle"}));
    Run(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "middle", "tween", "end"}));
}

TEST_F(SequenceTest, CallbacksOnlySequenceRunsAtOnce) {
    int calls = 0;
    tweens.NewSequence().AppendCallback([&] { ++calls; }).AppendCallback([&] { ++calls; });
    // The timeline has length zero, so a single update of any size runs both callbacks and
    // finishes the sequence.
    tweens.Update(0.016f, 0.016f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

class SequenceEase : public ::testing::TestWithParam<double> {};

// With InOutSine over the whole timeline of length T, nominal position p is reached at real time
// T * acos(1 - 2p / T) / pi.
TEST_P(SequenceEase, InOutSineRemapsTheTimeline) {
    const double total = 4.0;
    const double p = GetParam();
    // Inverts p / T = (1 - cos(pi * t / T)) / 2. For p = 1 and T = 4, acos(0.5) is pi / 3, so the
    // callback is due at 1.333 s instead of 1 s.
    const double real = total * std::acos(1.0 - 2.0 * p / total) / kPi;
    TweenEngine tweens;
    float x = 0.0f;
    int calls = 0;
    // The inner tween runs linearly from 0 to 4 in 4 s, so x reads as the timeline position in
    // seconds and can be compared with p.
    tweens.NewSequence()
        .Append(tweens.To([&] { return x; }, [&](float v) { x = v; }, 4.0f, 4.0f).SetEase(Ease::Linear))
        .InsertCallback(static_cast<float>(p), [&] { ++calls; })
        .SetEase(Ease::InOutSine);
    // Samples 2 ms before, at and 2 ms after the due time. The callback count is left unchecked at
    // the middle sample, where float rounding may fall on either side.
    const float early = static_cast<float>(real - 0.002);
    tweens.Update(early, early);
    EXPECT_EQ(calls, 0);
    EXPECT_LT(x, p);
    tweens.Update(0.002f, 0.002f);
    EXPECT_NEAR(x, p, 2e-4);
    tweens.Update(0.002f, 0.002f);
    EXPECT_EQ(calls, 1);
}

// The positions mirror each other around 2, the midpoint at which eased and real time agree, and
// stay clear of both ends of the timeline.
INSTANTIATE_TEST_SUITE_P(Sequence, SequenceEase, ::testing::Values(0.25, 1.0, 2.0, 3.0, 3.75));

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
    float x = 0.0f;
    float y = 0.0f;
    int innerCalls = 0;
    std::vector<float> startY;
    Sequence inner = tweens.NewSequence();
    // Inside inner, y runs from 0.5 to 1.5 and the callback sits at 1.5. Appended after x's
    // second, these become 1.5 to 2.5 and 2.5 on the outer timeline, so y is halfway at 2.0.
    inner.AppendInterval(0.5f).Append(Recorded(y, 1.0f, 1.0f, startY)).AppendCallback([&] { ++innerCalls; });
    Sequence outer = tweens.NewSequence();
    outer.Append(Linear(x, 1.0f, 1.0f)).Append(inner);
    EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
    inner.AppendInterval(5.0f); // refused: the sequence is nested now
    EXPECT_FLOAT_EQ(inner.Duration(), 1.5f);
    Run(2.0f);
    EXPECT_EQ(startY, std::vector<float>{1.5f});
    EXPECT_FLOAT_EQ(y, 0.5f);
    Run(0.5f);
    EXPECT_EQ(innerCalls, 1);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayTweensAndCallbacks) {
    float x = 0.0f;
    int atStart = 0;
    int middle = 0;
    int completed = 0;
    tweens.NewSequence()
        .AppendCallback([&] { ++atStart; })
        .Append(Linear(x, 10.0f, 1.0f).OnComplete([&] { ++completed; }))
        .InsertCallback(0.5f, [&] { ++middle; })
        .SetLoops(3, LoopType::Restart);
    Run(1.25f);
    // A quarter into the second pass x is 2.5 again, so the replay starts from the original 0 and
    // not from the 10 the first pass left.
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(completed, 1);
    Run(1.75f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(middle, 3);
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, YoyoLoopsPlayBackwardsPassingCallbacksAgain) {
    float x = 0.0f;
    int middle = 0;
    int end = 0;
    // The way out takes 0 to 1 s and the way back 1 to 2 s. "middle" is therefore crossed at 0.5
    // and 1.5, and x is 7.5 at 1.25 and 2.5 at 1.75.
    tweens.NewSequence()
        .Append(Linear(x, 10.0f, 1.0f))
        .InsertCallback(0.5f, [&] { ++middle; })
        .AppendCallback([&] { ++end; })
        .SetLoops(2, LoopType::Yoyo);
    Run(1.25f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    EXPECT_EQ(end, 1); // the turning point fires once
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_EQ(middle, 2);
    Run(0.25f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, PlayingBackwardsHandsTheValueBackToTheEarlierTween) {
    float x = 0.0f;
    // Both tweens write x, so their order matters on the way back: the second must return to its
    // start of 5 before the first writes 0.875 * 5 = 4.375. The other order would leave 5.
    tweens.NewSequence()
        .Append(Linear(x, 5.0f, 1.0f))
        .Append(Linear(x, 10.0f, 1.0f))
        .SetLoops(2, LoopType::Yoyo);
    Run(2.875f);
    // One step from 1.125 s back to 0.875 s on the timeline: out of the second tween, into the first.
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(x, 4.375f);
    Run(0.875f);
    EXPECT_EQ(x, 0.0f);
}

TEST_F(SequenceTest, RefusesToTakeRunningTweensOrChangeOnceStarted) {
    float x = 0.0f;
    float y = 0.0f;
    Tween running = Linear(x, 1.0f, 1.0f);
    Sequence s = tweens.NewSequence();
    s.AppendInterval(1.0f);
    Run(kStep);
    // The sequence has had its first frame, so both appends are ignored and the length stays 1.
    s.AppendInterval(1.0f).Append(Linear(y, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Sequence other = tweens.NewSequence().Append(running);
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    // A sequence cannot contain itself; the call leaves it empty.
    other.Append(other);
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    Run(1.0f);
    EXPECT_EQ(x, 1.0f); // still ran on its own
}

TEST_F(SequenceTest, KillCompleteFiresTheRestAndKillFromACallbackStopsTheRest) {
    int calls = 0;
    int completed = 0;
    Sequence s = tweens.NewSequence()
                     .AppendInterval(1.0f)
                     .AppendCallback([&] { ++calls; })
                     .AppendInterval(1.0f)
                     .AppendCallback([&] { ++calls; })
                     .OnComplete([&] { ++completed; });
    Run(0.5f);
    // Killed at 0.5 s with completion, so the callbacks still ahead at 1.0 and 2.0 both fire,
    // followed by OnComplete.
    s.Kill(true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completed, 1);

    // `completed` is not reset: it must still be 1 at the end, which shows that the self-killed
    // sequence added nothing.
    calls = 0;
    // The handle is a named variable because the first callback captures it by reference to kill
    // its own sequence.
    Sequence self = tweens.NewSequence();
    self.AppendCallback([&] {
            ++calls;
            self.Kill();
        })
        .AppendCallback([&] { ++calls; })
        .OnComplete([&] { ++completed; });
    Run(kStep);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

} // namespace
} // namespace engine::tween
