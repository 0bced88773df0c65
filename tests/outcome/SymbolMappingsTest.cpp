// The symbol mappings: the index formulas, both numberings of the orderings and the refreshes.
#include "outcome/MappingIndex.h"
#include "outcome/abcdef.h"
#include "outcome/abcdef_ra.h"
#include "outcome/xuat_ganso.h"
#include "outcome/xuat_ganso_2.h"
#include "support/ScriptedRig.h"
#include "turn/toado.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace six {
namespace {

// Puts an Ordering into the per-symbol form that GameState holds, so that EXPECT_EQ can compare
// the two directly.
PerSymbol asValues(const Ordering& o) {
    PerSymbol v{};
    std::copy(o.begin(), o.end(), v.begin());
    return v;
}

// Sorting a copy and comparing it with 1 to 6 rejects a repeated number, a gap and a leftover 0 in
// one step.
bool isOrdering(const PerSymbol& v) {
    PerSymbol sorted = v;
    std::sort(sorted.begin(), sorted.end());
    return sorted == PerSymbol{1, 2, 3, 4, 5, 6};
}

// Indexes count from 1. For 187, the 186 orderings before it split as 1 × 120 + 2 × 24 + 3 × 6 +
// 0: take 2 from 1 to 6, then 4 from 1 3 4 5 6, then 6 from 1 3 5 6, and 1 3 5 stay in order. An
// index outside 1 to 720, or a fractional one, leaves the ranks as they were.
TEST(SymbolMappingsTest, OutputRanksByLexicographicIndex) {
    // Nine is no rank, so a partial write on a refused index would show.
    const PerSymbol before{9, 9, 9, 9, 9, 9};
    const struct {
        double index;
        PerSymbol ranks; // bau cua tom ca nai ga
    } cases[] = {
        {1, {1, 2, 3, 4, 5, 6}},
        {2, {1, 2, 3, 4, 6, 5}},
        {121, {2, 1, 3, 4, 5, 6}},
        {187, {2, 4, 6, 1, 3, 5}},
        {720, {6, 5, 4, 3, 2, 1}},
        {0, before},
        {721, before},
        {-3, before},
        {1.5, before},
    };
    for (const auto& c : cases) {
        GameState st;
        st.gan_ra = before;
        abcdef_ra(st, c.index);
        EXPECT_EQ(st.gan_ra, c.ranks) << c.index;
    }
}

TEST(SymbolMappingsTest, InputWeightsAreAFixedBijectionOfTheirOwn) {
    // Six symbols have 6! = 720 orderings, so 720 different results from 720 indexes mean that
    // each ordering is reached exactly once.
    std::set<Ordering> seen;
    int sameAsOutputNumbering = 0;
    for (int index = 1; index <= 720; ++index) {
        GameState st;
        abcdef(st, index);
        ASSERT_TRUE(isOrdering(st.gan)) << index;
        seen.insert(*inputOrdering(index));
        if (inputOrdering(index) == lexicographicOrdering(index))
            ++sameAsOutputNumbering;
    }
    EXPECT_EQ(seen.size(), 720u);
    // A few indexes may agree by chance; more would suggest that the weights had taken over the
    // ranks' lexicographic numbering.
    EXPECT_LT(sameAsOutputNumbering, 10);
    // The same on every installation: pinned values.
    EXPECT_EQ(inputOrdering(1), (Ordering{1, 3, 5, 4, 6, 2}));
    EXPECT_EQ(inputOrdering(59), (Ordering{3, 6, 4, 1, 5, 2}));
    EXPECT_EQ(inputOrdering(720), (Ordering{2, 1, 6, 4, 3, 5}));
    for (double outside : {0.0, 721.0, 2.5}) {
        GameState st;
        st.gan = {7, 7, 7, 7, 7, 7};
        abcdef(st, outside);
        EXPECT_EQ(st.gan, (PerSymbol{7, 7, 7, 7, 7, 7})) << outside;
    }
}

TEST(SymbolMappingsTest, PermutationIndexOfAMixingValue) {
    // The index is the remainder by 720 plus one: 12345678 = 720 × 17146 + 558 gives 559. The
    // remainder keeps its sign, so -1 gives 0, and rounding comes after it, so 719.6 gives 721.
    // Both fall outside 1 to 720, where the mappings stay unchanged.
    const struct {
        double mixing, index;
    } cases[] = {
        {0, 1},     {720, 1},        {720 * 4000, 1}, {719, 720}, {720 * 3 + 719, 720},
        {558, 559}, {12345678, 559}, {-720, 1},       {-1, 0},    {719.6, 721},
    };
    for (const auto& c : cases)
        EXPECT_EQ(permutationIndex(c.mixing), c.index) << c.mixing;
}

// A store spelling 12345678 (B and tao_day alike) on three dates.
TEST(SymbolMappingsTest, RefreshesMixTheSeedWithTheDateAndHour) {
    // The seed alone leaves 558, hence index 559. In the first case the date terms move that
    // remainder to 58 for the weights and 186 for the ranks; the two differ because each has its
    // own year offset.
    const struct {
        LocalTime time;
        double weightIndex, rankIndex;
    } cases[] = {
        {{15, 6, 2026, 14, 0, 0}, 59, 187}, // (28 × 19 × (2012 − offset)) added
        {{1, 3, 2026, 0, 0, 0}, 559, 559},  // first of the month, hour 0: the seed alone
        {{20, 1, 2026, 0, 0, 0}, 559, 559}, // January, hour 0
    };
    for (const auto& c : cases) {
        test::TableRig rig(1, c.time);
        // The store has to be written before start(), since the mappings are checked right after
        // it, with no frame run.
        ASSERT_EQ(test::writeStore(rig.saveFile(), {1, 2, 3, 4, 5, 6, 7, 8}), 12345678);
        rig.start();
        EXPECT_EQ(rig.state().gan, asValues(*inputOrdering(c.weightIndex))) << c.time.day;
        EXPECT_EQ(rig.state().gan_ra, asValues(*lexicographicOrdering(c.rankIndex))) << c.time.day;
    }
}

TEST(SymbolMappingsTest, EveryRefreshOfAnUneditedStoreGivesTwoOrderings) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        test::TableRig rig(seed);
        Table& table = rig.start();
        auto& controller = table.the<Toado>(Kind::toado);
        for (int year : {2024, 2031, 2099})
            for (int month = 1; month <= 12; month += 5)
                for (int day : {1, 2, 17, 31})
                    for (int hour = 0; hour < 24; ++hour) {
                        rig.clock.setLocal({day, month, year, hour, 0, 0});
                        // A refresh with an index out of range would keep the previous hour's
                        // valid ordering and pass unnoticed; zeros make isOrdering fail instead.
                        rig.state().gan.fill(0);
                        rig.state().gan_ra.fill(0);
                        xuat_ganso(rig.state(), rig.clock, controller.bits);
                        xuat_ganso_2(rig.state(), rig.clock);
                        ASSERT_TRUE(isOrdering(rig.state().gan)) << seed << " " << hour;
                        ASSERT_TRUE(isOrdering(rig.state().gan_ra)) << seed << " " << hour;
                    }
    }
}

// Within an hour nothing changes; after the hour moves, the weights follow at the next firing
// of timer 1 (every 150 frames) and the ranks at the next firing of timer 2 (every 300).
TEST(SymbolMappingsTest, TimersRefreshEvery150And300Frames) {
    test::TableRig rig(3, {15, 6, 2026, 14, 0, 0});
    ASSERT_EQ(test::writeStore(rig.saveFile(), {1, 2, 3, 4, 5, 6, 7, 8}), 12345678);
    rig.start();
    auto at = [](int hour) { return LocalTime{15, 6, 2026, hour, 0, 0}; };
    auto weightsAt = [&](int hour) {
        return asValues(
            *inputOrdering(permutationIndex(12345678 + dateTerm(at(hour), kInputYearOffset))));
    };
    auto ranksAt = [&](int hour) {
        return asValues(*lexicographicOrdering(
            permutationIndex(12345678 + dateTerm(at(hour), kOutputYearOffset))));
    };
    // If neighbouring hours shared an ordering, the timeline below could not tell a refreshed
    // mapping from a stale one.
    for (int hour : {15, 16}) {
        ASSERT_NE(weightsAt(hour), weightsAt(hour - 1));
        ASSERT_NE(ranksAt(hour), ranksAt(hour - 1));
    }
    const struct {
        int frame;
        // With 0 meaning no change, midnight cannot be set from this table.
        int setHour; // 0: the clock stays
        int weightsHour, ranksHour;
    } timeline[] = {
        {0, 0, 14, 14},    {160, 0, 14, 14},                   // both timers fired within the hour
        {160, 15, 14, 14}, {299, 0, 14, 14}, {300, 0, 15, 15}, // both fire at frame 300
        {310, 16, 15, 15}, {449, 0, 15, 15}, {450, 0, 16, 15}, // timer 1 only
        {599, 0, 16, 15},  {600, 0, 16, 16},                   // then timer 2
    };
    for (const auto& t : timeline) {
        // Runs only the frames still missing, so the rows must be in ascending order; a repeated
        // frame runs none.
        rig.run(static_cast<int>(t.frame - rig.world().frame()));
        // The clock moves after the frames have run, so the row that sets an hour still expects
        // the old mappings: 15 is set at frame 160 and shows at 300.
        if (t.setHour)
            rig.clock.setLocal(at(t.setHour));
        EXPECT_EQ(rig.state().gan, weightsAt(t.weightsHour)) << t.frame;
        EXPECT_EQ(rig.state().gan_ra, ranksAt(t.ranksHour)) << t.frame;
    }
}

} // namespace
} // namespace six
