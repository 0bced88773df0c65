// The game-state record's names: every dump name reaches its own field and reads back from it.
#include "common/GameState.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace six {
namespace {

TEST(GameStateTest, EveryNameReachesItsOwnFieldAndReadsBackFromIt) {
    GameState st;
    std::vector<std::string> names;
    st.forEachField([&](const std::string& name, double) { names.push_back(name); });
    EXPECT_EQ(names.size(), 18u + 6 + 6 + 1 + 6 + 6 + 1 + 2 + 1 + 1 + 6);

    // A value of its own through each name: a name that missed its field, or two names on one
    // field, would read back another name's value.
    std::map<std::string, double> written;
    for (size_t i = 0; i < names.size(); ++i) {
        double* f = st.field(names[i]);
        ASSERT_NE(f, nullptr) << names[i];
        *f = static_cast<double>(i + 1);
        written[names[i]] = static_cast<double>(i + 1);
    }
    EXPECT_EQ(written.size(), names.size()) << "a name given twice";
    st.forEachField(
        [&](const std::string& name, double v) { EXPECT_EQ(v, written[name]) << name; });
    const nlohmann::json dump = st.dump();
    EXPECT_EQ(dump.size(), names.size());
    for (const auto& [name, v] : written)
        EXPECT_EQ(dump.at(name), v) << name;

    // The family names land on the fields the rules read.
    EXPECT_EQ(st.flag(1, Symbol::nai), written.at("tron_30"));
    EXPECT_EQ(st.flag(2, Symbol::ga), written.at("ech_50"));
    EXPECT_EQ(st.gan_ra[idx(Symbol::ga)], written.at("ganga_ra"));
    EXPECT_EQ(st.bay[idx(Symbol::nai)], written.at("baynai"));
    EXPECT_EQ(st.counts[idx(Symbol::ga)], written.at("tech"));
    EXPECT_EQ(st.field("nonsense"), nullptr);
}

} // namespace
} // namespace six
