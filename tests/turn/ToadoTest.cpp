// The state controller's start-up: the record it sets and its first result.
#include "support/ScriptedRig.h"

#include <gtest/gtest.h>

namespace six {
namespace {

using Range = std::pair<std::int64_t, std::int64_t>;

// With a store on disk the first random draws of the start-up are the first result's.
TEST(ToadoTest, FirstResultFromTheMicrosecondTimer) {
    const struct {
        double micros;
        std::vector<std::int64_t> answers;
        std::vector<Range> asked;
        std::array<Symbol, 3> dice;
    } cases[] = {
        // 12.001 ms: remainder 0.001, die 1 is number 1; dice 2, 3 bounded by 13 and 14.
        {12001, {13, 0}, {{0, 13}, {0, 14}}, {Symbol::bau, Symbol::cua, Symbol::bau}},
        // 9 ms: remainder 3 gives number 4.
        {9000, {5, 10}, {{0, 10}, {0, 11}}, {Symbol::ca, Symbol::ga, Symbol::nai}},
        // 11.4 ms: remainder 5.4 rounds to 5, number 6, the rooster.
        {11400, {2, 3}, {{0, 12}, {0, 13}}, {Symbol::ga, Symbol::tom, Symbol::ca}},
        // 5.6 ms and 17.999 ms: remainder 5.5 or more gives 7; die 1 is drawn from 1 to 6.
        {5600, {5, 6, 7}, {{1, 6}, {0, 6}, {0, 7}}, {Symbol::nai, Symbol::bau, Symbol::cua}},
        {17999, {1, 17, 19}, {{1, 6}, {0, 18}, {0, 19}}, {Symbol::bau, Symbol::ga, Symbol::cua}},
        {0, {0, 2}, {{0, 1}, {0, 2}}, {Symbol::bau, Symbol::bau, Symbol::tom}},
    };
    for (const auto& c : cases) {
        test::ScriptedRig rig;
        test::writeStore(rig.saveFile(), {1, 2, 3, 4, 5, 6, 7, 8});
        rig.clock.setMicros(c.micros);
        rig.random.script(c.answers);
        rig.start();
        EXPECT_EQ(rig.random.ranges, c.asked) << c.micros;
        for (int die = 0; die < kDiceCount; ++die) {
            for (Symbol s : kSymbols)
                EXPECT_EQ(rig.state().flag(die, s), s == c.dice[static_cast<size_t>(die)] ? 1 : 0)
                    << c.micros << " die " << die + 1 << " " << symbolWord(s);
        }
    }
}

TEST(ToadoTest, RecordAfterStartUp) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        test::TableRig rig(seed);
        rig.clock.setMicros(static_cast<double>(seed) * 987.654);
        // Leftovers that the start-up must clear (the record is not new at every start).
        GameState& st = rig.state();
        st.racongi = 4;
        st.solanxoc = 9;
        st.dungquay = 0;
        st.flags[1].fill(1);
        st.counts.fill(2);
        st.bay.fill(1);
        st.chuky = 7;
        rig.start();
        for (int die = 0; die < kDiceCount; ++die) {
            double set = 0;
            for (Symbol s : kSymbols)
                set += st.flag(die, s);
            EXPECT_EQ(set, 1) << seed << " die " << die + 1;
        }
        EXPECT_EQ(st.dungquay, 1);
        EXPECT_EQ(st.racongi, 0);
        EXPECT_EQ(st.solanxoc, 0);
        EXPECT_EQ(st.counts, PerSymbol{});
        EXPECT_EQ(st.bay, PerSymbol{});
        EXPECT_EQ(st.chuky, 2);
        EXPECT_EQ(st.van_trung, 1);
        EXPECT_EQ(st.chomo, 0);
    }
}

} // namespace
} // namespace six
