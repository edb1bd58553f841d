/*
 * Checks the easing functions and the keyed curve against values that can be worked out by hand.
 * Each easing is tested at its ends, at chosen points within, and against its partners in the same
 * family. The parameter lists are built when the tests are registered, so each easing or family
 * shows up as a test of its own. The curve tests cover straight pieces, smooth pieces with slopes,
 * and times outside the keys.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/Curve.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine::tween {
namespace {

std::vector<Ease> AllEases() {
    std::vector<Ease> eases;
    eases.reserve(kEaseCount);
    // The cast relies on the enum running from 0 to kEaseCount - 1 without gaps. An easing added
    // within that count is tested without a change here.
    for (int i = 0; i < kEaseCount; ++i)
        eases.push_back(static_cast<Ease>(i));
    return eases;
}

class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, StartsAtZeroAndEndsAtOne) {
    EXPECT_NEAR(Evaluate(GetParam(), 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(GetParam(), 1.0f), 1.0f, 1e-6f);
    // Progress outside [0, 1] is clamped, so a late step never overshoots the end.
    EXPECT_FLOAT_EQ(Evaluate(GetParam(), 1.5f), Evaluate(GetParam(), 1.0f));
    // The same holds before the start: -0.5 gives the value at 0.
    EXPECT_FLOAT_EQ(Evaluate(GetParam(), -0.5f), Evaluate(GetParam(), 0.0f));
}

// EaseName supplies the test names, so each name has to be unique and made only of letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, ::testing::ValuesIn(AllEases()),
                         [](const auto& info) { return std::string(EaseName(info.param)); });

// One point on one curve. For example, InQuad at 0.5 is 0.5 * 0.5 = 0.25, and OutBounce at 0.2 is
// 7.5625 * 0.04 = 0.3025. The Back and Elastic curves leave the range 0 to 1 on the way, so a
// negative value or one above 1 is right for them.
struct MidValue {
    Ease ease;
    float t;
    float expected;
};

class EaseMidValue : public ::testing::TestWithParam<MidValue> {};

TEST_P(EaseMidValue, MatchesClosedForm) {
    const MidValue& c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f) << EaseName(c.ease) << " at " << c.t;
}

// Expected values worked out by hand from each curve's formula.
INSTANTIATE_TEST_SUITE_P(
    Ease, EaseMidValue,
    ::testing::Values(
        MidValue{Ease::Linear, 0.3f, 0.3f}, MidValue{Ease::InSine, 0.5f, 0.29289322f},
        MidValue{Ease::OutSine, 0.5f, 0.70710678f}, MidValue{Ease::InOutSine, 0.25f, 0.14644661f},
        MidValue{Ease::InQuad, 0.5f, 0.25f}, MidValue{Ease::OutQuad, 0.5f, 0.75f},
        MidValue{Ease::InOutQuad, 0.25f, 0.125f}, MidValue{Ease::InOutQuad, 0.75f, 0.875f},
        MidValue{Ease::InCubic, 0.5f, 0.125f}, MidValue{Ease::OutCubic, 0.5f, 0.875f},
        MidValue{Ease::InOutCubic, 0.25f, 0.0625f}, MidValue{Ease::InQuart, 0.5f, 0.0625f},
        MidValue{Ease::OutQuart, 0.5f, 0.9375f}, MidValue{Ease::InOutQuart, 0.25f, 0.03125f},
        MidValue{Ease::InQuint, 0.5f, 0.03125f}, MidValue{Ease::OutQuint, 0.5f, 0.96875f},
        MidValue{Ease::InOutQuint, 0.25f, 0.015625f}, MidValue{Ease::InExpo, 0.5f, 0.03125f},
        MidValue{Ease::OutExpo, 0.5f, 0.96875f}, MidValue{Ease::InOutExpo, 0.25f, 0.015625f},
        MidValue{Ease::InCirc, 0.5f, 0.13397460f}, MidValue{Ease::OutCirc, 0.5f, 0.86602540f},
        MidValue{Ease::InOutCirc, 0.25f, 0.06698730f}, MidValue{Ease::InBack, 0.5f, -0.0876975f},
        MidValue{Ease::OutBack, 0.5f, 1.0876975f}, MidValue{Ease::InOutBack, 0.25f, -0.0996818f},
        MidValue{Ease::InElastic, 0.5f, -0.015625f}, MidValue{Ease::OutElastic, 0.5f, 1.015625f},
        MidValue{Ease::InOutElastic, 0.25f, 0.01196944f}, MidValue{Ease::OutBounce, 0.2f, 0.3025f},
        MidValue{Ease::OutBounce, 0.5f, 0.765625f}, MidValue{Ease::InBounce, 0.5f, 0.234375f},
        MidValue{Ease::InOutBounce, 0.25f, 0.1171875f}));

// The three forms of one curve, kept together so that they can be compared with each other instead
// of with fixed numbers.
struct Family {
    Ease in;
    Ease out;
    Ease inOut;
};

class EaseFamily : public ::testing::TestWithParam<Family> {};

TEST_P(EaseFamily, OutMirrorsInAndInOutPassesTheMiddle) {
    const Family& f = GetParam();
    // The step is 1/16, which a float holds exactly, so the loop takes 17 samples and really
    // reaches 1. A step such as 0.1 would gather rounding errors.
    for (float t = 0.0f; t <= 1.0f; t += 0.0625f) {
        // Out is in turned by half a circle about the middle. For the quadratic at 0.25, out gives
        // 0.4375, and 1 - 0.75 * 0.75 is 0.4375 too.
        EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-5f)
            << EaseName(f.out) << " at " << t;
        // In-out plays the first half as the in curve squeezed into half the time, and mirrors it after.
        const float half = Evaluate(f.inOut, t);
        const float mirrored = 1.0f - Evaluate(f.inOut, 1.0f - t);
        EXPECT_NEAR(half, mirrored, 1e-5f) << EaseName(f.inOut) << " at " << t;
    }
    // The mirror rule alone forces this value, since f(0.5) = 1 - f(0.5) leaves only 0.5; here it
    // is held to a tighter tolerance.
    EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-6f) << EaseName(f.inOut);
}

// Linear is left out because it has no in and out forms. Each row is named after its in-out
// member, which differs from row to row.
INSTANTIATE_TEST_SUITE_P(Ease, EaseFamily,
                         ::testing::Values(Family{Ease::InSine, Ease::OutSine, Ease::InOutSine},
                                           Family{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
                                           Family{Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
                                           Family{Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
                                           Family{Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
                                           Family{Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
                                           Family{Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
                                           Family{Ease::InBack, Ease::OutBack, Ease::InOutBack},
                                           Family{Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
                                           Family{Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}),
                         [](const auto& info) { return std::string(EaseName(info.param.inOut)); });

TEST(Curve, LinearKeysGiveStraightPiecesAndHoldOutsideTheKeys) {
    const Curve curve = Curve::Linear({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}});
    // Halfway between the first two keys, so halfway from 0 to 1. At 0.75 the value is likewise
    // halfway from 1 down to 0.5.
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.5f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(0.75f), 0.75f, 1e-6f);
    // Outside the keys the nearest key's value is held: 0 before the first and 0.5 after the last,
    // with no continuing slope.
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.5f);
}

TEST(Curve, FlatTangentsGiveSmoothstepAndSlopesAreHonoured) {
    Curve flat;
    // The later key is added first, so the curve must order its keys by time. Without slopes
    // given, both tangents are flat.
    flat.AddKey(1.0f, 1.0f).AddKey(0.0f, 0.0f);
    // 3s^2 - 2s^3 at s = 0.25.
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);

    Curve steep;
    // The last two arguments are the slopes into and out of a key. Between these keys only the
    // first one's outgoing 2 and the second one's incoming 2 count.
    steep.AddKey(0.0f, 0.0f, 0.0f, 2.0f).AddKey(1.0f, 1.0f, 2.0f, 0.0f);
    // Hermite with m0 = m1 = 2 at s = 0.5: 0.125 * 2 + 0.5 - 0.125 * 2.
    EXPECT_NEAR(steep.Evaluate(0.5f), 0.5f, 1e-6f);
    // At s = 0.25: h10 * 2 + h01 + h11 * 2 = 0.28125 + 0.15625 - 0.09375.
    EXPECT_NEAR(steep.Evaluate(0.25f), 0.34375f, 1e-6f);
    // A curve without keys has nothing to hold and gives 0.
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.5f), 0.0f);
}

} // namespace
} // namespace engine::tween
