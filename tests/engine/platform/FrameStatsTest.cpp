/*
 * Feeds FrameStats made-up work and frame times and checks percentiles, totals, the summary line
 * and clearing. A last test reads the real process age around a short sleep.
 */
#include "engine/platform/FrameStats.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using engine::platform::FrameStats;

TEST(FrameStats, PercentilesByNearestRank) {
    FrameStats stats;
    // 100 frames of 1..100 ms work, each shown 1/50 s after the one before.
    for (int ms = 100; ms >= 1; --ms) stats.Add(ms / 1000.0, 0.02);
    struct Case {
        double fraction;
        double ms;
    };
    // With 100 frames, fraction 0.5 picks the 50th smallest, 50 ms. Fraction 0 gives the smallest,
    // and 1.5 is held to the largest.
    for (const Case c : {Case{0.0, 1.0}, Case{0.01, 1.0}, Case{0.5, 50.0}, Case{0.99, 99.0}, Case{1.0, 100.0},
                         Case{1.5, 100.0}})
        EXPECT_NEAR(stats.WorkPercentile(c.fraction) * 1000.0, c.ms, 1e-9) << "fraction " << c.fraction;
    EXPECT_NEAR(stats.worstWork(), 0.1, 1e-12);
    EXPECT_NEAR(stats.elapsed(), 2.0, 1e-9);
    EXPECT_NEAR(stats.framesPerSecond(), 50.0, 1e-9);
    EXPECT_EQ(stats.Summary(), "100 frames in 2.00 s (50.0 fps), work median 50.0 ms, p99 99.0 ms, worst 100.0 ms");
}

TEST(FrameStats, EmptyAndClearedSayNothing) {
    FrameStats stats;
    EXPECT_EQ(stats.framesPerSecond(), 0.0);
    EXPECT_EQ(stats.WorkPercentile(0.5), 0.0);
    stats.Add(0.004, 1.0 / 60.0);
    stats.Add(-1.0, -1.0); // a clock that stepped back counts as no time
    EXPECT_EQ(stats.count(), 2);
    EXPECT_NEAR(stats.elapsed(), 1.0 / 60.0, 1e-12);
    // The negative frame was counted with zero work, so it is now the smallest of the two.
    EXPECT_EQ(stats.WorkPercentile(0.0), 0.0);
    stats.Clear();
    EXPECT_EQ(stats.count(), 0);
    EXPECT_EQ(stats.elapsed(), 0.0);
    EXPECT_EQ(stats.worstWork(), 0.0);
}

TEST(FrameStats, ProcessAgeGrowsWithTheProcess) {
    const double before = engine::platform::ProcessAge();
    ASSERT_GE(before, 0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const double after = engine::platform::ProcessAge();
    // The start time has a resolution of one clock tick (usually 10 ms).
    EXPECT_GT(after - before, 0.04);
    // A wide limit, because a busy machine may sleep well past 60 ms.
    EXPECT_LT(after - before, 1.0);
}
