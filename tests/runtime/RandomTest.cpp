// The random source: ranges, independence of quick reseeds, determinism from a fixed seed.
#include "runtime/Random.h"

#include "runtime/Clock.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace six {
namespace {

TEST(RandomTest, IntegersCoverTheInclusiveRangeEvenly) {
    FixedClock clock;
    // The fixed seed makes the counts repeat from run to run. Of 60000 draws each face should get
    // 10000, and the 5% tolerance allows 500 either way, over five standard deviations.
    Random r(clock, 42);
    std::map<std::int64_t, int> seen;
    const int n = 60000;
    for (int i = 0; i < n; ++i)
        ++seen[r.integer(1, 6)];
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 6);
    for (auto& [v, c] : seen)
        EXPECT_NEAR(c, n / 6, n / 6 * 0.05) << v;
}

TEST(RandomTest, RealsStayInHalfOpenRange) {
    FixedClock clock;
    Random r(clock, 3);
    double lo = 1e9, hi = -1;
    for (int i = 0; i < 100000; ++i) {
        const double v = r.real(360);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // With 100000 draws over 360 units, the outermost unit at each end gets about 278, so the last
    // two checks show the range is filled and not merely respected.
    EXPECT_GE(lo, 0);
    EXPECT_LT(hi, 360);
    EXPECT_GT(hi, 359);
    EXPECT_LT(lo, 1);
}

// Reseeds within one clock reading must not repeat the draw that follows them.
TEST(RandomTest, QuickReseedsGiveIndependentDraws) {
    for (bool fixed : {false, true}) {
        FixedClock clock; // the reading never moves
        Random seeded(clock, 9);
        RealClock real;
        Random live(real);
        Random& r = fixed ? seeded : live;
        std::map<std::int64_t, int> seen;
        for (int i = 0; i < 6000; ++i) {
            r.reseed();
            ++seen[r.integer(1, 6)];
        }
        // Were a reseed to restart the same sequence, one face would take all 6000 draws. The live
        // source has no fixed seed, so the band of 150 is over five standard deviations wide.
        ASSERT_EQ(seen.size(), 6u);
        for (auto& [v, c] : seen)
            EXPECT_NEAR(c, 1000, 150) << v << (fixed ? " fixed" : " real");
    }
}

TEST(RandomTest, AFixedSeedReplaysTheSameDraws) {
    FixedClock c1, c2;
    Random a(c1, 1234), b(c2, 1234), other(c2, 1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        if (i % 7 == 0) {
            a.reseed();
            b.reseed();
            other.reseed();
        }
        const auto va = a.integer(0, 1000000);
        EXPECT_EQ(va, b.integer(0, 1000000));
        // The |= does not short-circuit, so the third source draws on every pass and stays in step
        // with the other two.
        differs |= va != other.integer(0, 1000000);
    }
    EXPECT_TRUE(differs);
}

} // namespace
} // namespace six
