// The game-state record keeps its field names and start values.
#include "common/GameState.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace six {
namespace {

// Checks the two ways a fresh game state exposes its values by name: dump() as a JSON object and
// field() as a writable pointer. Writes made through a name must show up in the typed members, so
// renaming a field or shifting an index within a family breaks these tests.
TEST(GameStateTest, DumpHasEveryFieldOnceWithItsStartValue) {
    GameState st;
    const auto j = st.dump();
    // A JSON object holds one entry per key, so two fields sharing a name would leave fewer than
    // 54.
    EXPECT_EQ(j.size(), 18u + 6 + 6 + 1 + 6 + 6 + 1 + 2 + 1 + 1 + 6);
    const std::pair<const char*, double> starts[] = {
        {"bau_t", 0},       {"tron_30", 0},       {"ech_50", 0},  {"solanxoc", 0},
        {"solanxoc_du", 0}, {"so_luong_trat", 0}, {"chuky", 2},   {"van_trung", 1},
        {"racongi", 0},     {"ttron", 0},         {"tech", 0},    {"tongbaucua", 0},
        {"gannai", 0},      {"ganga_ra", 0},      {"tao_day", 0}, {"dungquay", 1},
        {"chomo", 0},       {"diemluu", 0},       {"dosau", 0},   {"baynai", 0},
        {"bayga", 0}};
    for (const auto& [name, v] : starts) {
        ASSERT_TRUE(j.contains(name)) << name;
        EXPECT_EQ(j[name], v) << name;
    }
}

TEST(GameStateTest, FamilyNamesReachTheirFields) {
    GameState st;
    *st.field("tron_30") = 1;
    *st.field("ganga_ra") = 4;
    *st.field("baynai") = 1;
    *st.field("tech") = 2;
    EXPECT_EQ(st.flag(1, Symbol::nai), 1);
    EXPECT_EQ(st.gan_ra[idx(Symbol::ga)], 4);
    EXPECT_EQ(st.bay[idx(Symbol::nai)], 1);
    EXPECT_EQ(st.counts[idx(Symbol::ga)], 2);
    EXPECT_EQ(st.field("nonsense"), nullptr);
    // The 1 must come from the die flag set above, as nothing here wrote nai's count.
    EXPECT_EQ(st.shown(Symbol::nai), 1);
}

} // namespace
} // namespace six
