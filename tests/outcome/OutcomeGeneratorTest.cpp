// The outcome generator: the worked six-turn example, the schedule's promises over many turns,
// and the weighted sum behind the hidden rank.
#include "outcome/OutcomeFrame.h"
#include "outcome/abcdef.h"
#include "outcome/abcdef_ra.h"
#include "outcome/xoc.h"
#include "support/ScriptedRig.h"
#include "turn/diabay.h"

#include <gtest/gtest.h>

namespace six {
namespace {

// The symbol that a die shows; fails when it shows none or several.
Symbol shownOn(const GameState& st, int die) {
    int n = 0;
    Symbol shown = Symbol::bau;
    for (Symbol s : kSymbols)
        if (st.flag(die, s) == 1) {
            shown = s;
            ++n;
        }
    EXPECT_EQ(n, 1) << "die " << die + 1;
    return shown;
}

// The symbol that an output rank designates.
Symbol symbolOfRank(const GameState& st, double rank) {
    for (Symbol s : kSymbols)
        if (st.gan_ra[idx(s)] == rank)
            return s;
    ADD_FAILURE() << "no symbol has rank " << rank;
    return Symbol::bau;
}

// Weights bau 3, cua 1, tom 6, ca 2, nai 5, ga 4; ranks bau 4, cua 2, tom 1, ca 6, nai 3, ga 5,
// so ranks 1 to 6 show tom, cua, nai, bau, ga, ca. The bowl's creation built [1, 0].
TEST(OutcomeGeneratorTest, WorkedExampleOfSixTurns) {
    using S = Symbol;
    const struct {
        std::vector<std::int64_t> draws; // schedule slot 0 when rebuilt, raxoay, die draws
        std::vector<double> schedule;
        double so_luong_trat;
        double raxoay; // 0 where the turn does not force
        std::array<Symbol, 3> dice;
        double tongbaucua, racongi;
    } turns[] = {
        // 1: slot 1 of [1, 0] is a miss, the first: plain.
        {{4, 6, 3}, {1, 0}, 1, 0, {S::bau, S::ca, S::nai}, 10, 4},
        // 2: rebuilt [0, 1]; the second miss avoids rank 4 (bau), drawn again once.
        {{0, 4, 1, 2, 6}, {0, 1}, 2, 0, {S::tom, S::cua, S::ca}, 9, 3},
        // 3: slot 1 hits; raxoay 2 takes rank 3 in place of its draw of 6.
        {{2, 5, 6, 3}, {0, 1}, 2, 2, {S::ga, S::nai, S::nai}, 14, 2},
        // 4: rebuilt [1, 0]; raxoay 1 takes rank 2.
        {{1, 1, 5, 4, 1}, {1, 0}, 2, 1, {S::cua, S::bau, S::tom}, 10, 4},
        // 5: slot 1 misses, the third: plain, the hidden rank ignored.
        {{6, 6, 6}, {1, 0}, 3, 1, {S::ca, S::ca, S::ca}, 6, 6},
        // 6: rebuilt [0, 1]; the fourth miss avoids rank 6 (ca), drawn again twice.
        {{0, 6, 3, 1, 6, 3}, {0, 1}, 4, 1, {S::nai, S::tom, S::nai}, 16, 4},
    };
    test::ScriptedRig rig;
    Table& table = rig.start();
    GameState& st = rig.state();
    auto& bowl = table.the<Diabay>(Kind::diabay);
    bowl.trung_trat = {1, 0};
    const PerSymbol weights{3, 1, 6, 2, 5, 4};
    st.gan_ra = {4, 2, 1, 6, 3, 5};

    for (size_t t = 0; t < std::size(turns); ++t) {
        const auto& turn = turns[t];
        rig.random.script(turn.draws);
        xoc(st, rig.random, bowl, weights);
        EXPECT_TRUE(rig.random.scriptDone()) << "turn " << t + 1 << " drew too little";
        for (size_t i = 0; i < rig.random.ranges.size(); ++i)
            EXPECT_TRUE(rig.random.reseededBefore[i]) << "turn " << t + 1 << " draw " << i;
        EXPECT_EQ(st.solanxoc, static_cast<double>(t + 1));
        EXPECT_EQ(st.solanxoc_du, static_cast<double>((t + 1) % 2));
        EXPECT_EQ(bowl.trung_trat, turn.schedule) << "turn " << t + 1;
        EXPECT_EQ(st.so_luong_trat, turn.so_luong_trat) << "turn " << t + 1;
        if (turn.raxoay != 0) {
            EXPECT_EQ(bowl.raxoay, turn.raxoay) << "turn " << t + 1;
        }
        for (int die = 0; die < kDiceCount; ++die)
            EXPECT_EQ(shownOn(st, die), turn.dice[static_cast<size_t>(die)])
                << "turn " << t + 1 << " die " << die + 1;
        EXPECT_EQ(st.tongbaucua, turn.tongbaucua) << "turn " << t + 1;
        EXPECT_EQ(st.racongi, turn.racongi) << "turn " << t + 1;
    }
    EXPECT_EQ(st.counts, (PerSymbol{0, 0, 1, 0, 2, 0})); // nai, tom, nai
}

TEST(OutcomeGeneratorTest, WeightedSumAndHiddenRank) {
    const struct {
        DiceRanks ranks;
        double sum, racongi;
    } cases[] = {
        // Identity weights and ranks: the sum is the ranks' sum.
        {{1, 2, 3}, 6, 6}, {{6, 3, 3}, 12, 6}, {{6, 6, 6}, 18, 6},
        {{2, 3, 3}, 8, 2}, {{1, 1, 1}, 3, 3},  {{5, 6, 6}, 17, 5},
    };
    for (const auto& c : cases) {
        GameState st;
        st.gan_ra = {1, 2, 3, 4, 5, 6};
        applyResult(st, {1, 2, 3, 4, 5, 6}, c.ranks);
        EXPECT_EQ(st.tongbaucua, c.sum);
        EXPECT_EQ(st.racongi, c.racongi) << c.sum;
        double total = 0;
        for (double n : st.counts)
            total += n;
        EXPECT_EQ(total, 3);
    }
}

// Many turns on a seeded source, with the mappings moving between turns as the clock would.
TEST(OutcomeGeneratorTest, ScheduleAndModesHoldOverManyTurns) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        test::TableRig rig(seed);
        Table& table = rig.start();
        GameState& st = rig.state();
        auto& bowl = table.the<Diabay>(Kind::diabay);
        const std::vector<double> created = bowl.trung_trat;
        ASSERT_EQ(created.size(), 2u);
        ASSERT_EQ(created[0] + created[1], 1);

        int pairHits = 0, misses = 0, forcedShown = 0, forced = 0;
        for (int turn = 1; turn <= 3000; ++turn) {
            if (turn % 7 == 0) {
                abcdef(st, (turn * 13) % 720 + 1);
                abcdef_ra(st, (turn * 29) % 720 + 1);
            }
            const double hidden = st.racongi;
            const double missesBefore = st.so_luong_trat;
            xoc(st, rig.random(), bowl, st.gan);
            const size_t pos = static_cast<size_t>(turn % 2);
            const bool hit = bowl.trung_trat[pos] == 1;
            if (turn == 1) {
                EXPECT_EQ(bowl.trung_trat, created); // slot 1 of the schedule from creation
                EXPECT_EQ(hit, created[1] == 1);
            }
            EXPECT_EQ(bowl.trung_trat[0] + bowl.trung_trat[1], 1);
            EXPECT_EQ(st.so_luong_trat, missesBefore + (hit ? 0 : 1));

            std::array<Symbol, 3> dice{};
            for (int d = 0; d < kDiceCount; ++d)
                dice[static_cast<size_t>(d)] = shownOn(st, d);
            ASSERT_GE(st.racongi, 1);
            ASSERT_LE(st.racongi, 6);
            if (hit && hidden != 0) {
                ++forced;
                const Symbol want = symbolOfRank(st, hidden);
                EXPECT_EQ(dice[static_cast<size_t>(bowl.raxoay) - 1], want) << turn;
                const int n = st.shown(want);
                EXPECT_GE(n, 1);
                forcedShown += n;
            }
            if (!hit) {
                ++misses;
                const bool avoid = misses % 2 == 0; // plain, avoid, plain, avoid ...
                if (avoid && hidden != 0) {
                    for (Symbol s : dice)
                        EXPECT_NE(s, symbolOfRank(st, hidden)) << "avoid turn " << turn;
                }
            }
            // Turns 2k and 2k + 1 hold one hit.
            pairHits += hit ? 1 : 0;
            if (turn % 2 == 1 && turn > 1) {
                EXPECT_EQ(pairHits, 1) << "turns " << turn - 1 << ", " << turn;
                pairHits = 0;
            } else if (turn == 1) {
                pairHits = 0;
            }
        }
        EXPECT_EQ(st.so_luong_trat, misses);
        // The free dice of a force turn also show the hidden symbol now and then.
        EXPECT_GT(forcedShown, forced);
    }
}

} // namespace
} // namespace six
