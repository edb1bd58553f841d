/*
 * Checks seeded reproducibility, the conversion of raw integers to the unit interval, and integer
 * ranges, using fixed seeds so that every run sees the same draws.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::core::RandomGenerator;

TEST(RandomTest, SameSeedSameDrawsAndSeedsDiffer) {
    RandomGenerator a(42), b(42), c(43);
    int same = 0;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        same += x == c.NextUInt();
    }
    EXPECT_LT(same, 3);
}

TEST(RandomTest, UniformFloatCoversBothEnds) {
    EXPECT_EQ(RandomGenerator::ToUnit(0u), 0.0f);
    EXPECT_EQ(RandomGenerator::ToUnit(0xFFFFFFFFu), 1.0f);
    // The low eight bits do not count: 0xFF still gives 0, 0x100 is the first step above it, and
    // 0xFFFFFEFF lies one step below 1.
    EXPECT_EQ(RandomGenerator::ToUnit(0x000000FFu), 0.0f);
    EXPECT_GT(RandomGenerator::ToUnit(0x00000100u), 0.0f);
    EXPECT_LT(RandomGenerator::ToUnit(0xFFFFFEFFu), 1.0f);
    RandomGenerator g(7);
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = g.Value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(RandomTest, IntegerRangeExcludesMaxAndHandlesEmptyRanges) {
    RandomGenerator g(3);
    int counts[5] = {};
    for (int i = 0; i < 10000; ++i) {
        const int v = g.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        counts[v + 2]++;
    }
    // Five values share 10000 draws, about 2000 each, so 1800 allows ten percent of drift.
    for (int c : counts) EXPECT_GT(c, 1800);
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 1), 5);
}
