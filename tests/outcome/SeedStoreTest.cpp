// The seed store: its creation on the first start, its loading, and the integrity check.
#include "outcome/Base64.h"
#include "outcome/SeedDigits.h"
#include "outcome/SeedTransforms.h"
#include "outcome/check_nhap_nhay.h"
#include "support/ScriptedRig.h"
#include "turn/toado.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace six {
namespace {

using test::TableRig;

// Runs the check outside a frame and, as the bowl's arrival work does, asks for the table restart
// when it fails; true when it passed.
bool checkPasses(TableRig& rig) {
    const bool passed = check_nhap_nhay(rig.table().save(), rig.state(), rig.random());
    if (!passed)
        rig.world().requestRestart();
    return passed;
}

TEST(SeedStoreTest, FirstStartWritesTheStoreInOrderThenTheBalance) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        TableRig rig(seed);
        rig.start();
        std::vector<std::string> expected;
        for (int g = 0; g < kSeedGroups; ++g)
            for (int b = 0; b < kBitsPerGroup; ++b)
                expected.push_back("seri/" + seedBitKey(g, b));
        for (const char* key : {"seri/sauso", "seri/A1", "seri/A2", "1/diem"})
            expected.push_back(key);
        EXPECT_EQ(test::fileKeys(rig.saveFile()), expected);

        const auto& bits = rig.table().the<Toado>(Kind::toado).bits;
        for (int g = 0; g < kSeedGroups; ++g)
            for (int b = 0; b < kBitsPerGroup; ++b) {
                const double bit = test::readKey(rig.saveFile(), seedBitKey(g, b));
                EXPECT_EQ(bits[static_cast<size_t>(g)][static_cast<size_t>(b)], bit);
                EXPECT_TRUE(bit == 0 || bit == 1);
            }
        EXPECT_EQ(bits[2][0], 1); // "ee1"
        const double sauso = test::readKey(rig.saveFile(), kSeedKey);
        EXPECT_EQ(sauso, std::stod(seedDigitString(bits)));
        EXPECT_EQ(rig.state().tao_day, sauso);
        // The dump shows the seed and the controller's bits by their names.
        const nlohmann::json dump = rig.table().dump();
        EXPECT_EQ(dump["state"]["tao_day"], sauso);
        ASSERT_EQ(dump["entities"][0]["kind"], "toado");
        EXPECT_EQ(dump["entities"][0]["pe1"], 1);
        EXPECT_EQ(dump["entities"][0]["pi9"], bits[7][8]);
        EXPECT_TRUE(checkPasses(rig)) << seed;
    }
}

// Drawing the store: one reseed, then 71 draws from {0, 1}, written in key order; "ee1" takes
// none.
TEST(SeedStoreTest, CreationReseedsOnceBefore71Draws) {
    test::ScriptedRig rig;
    std::vector<std::int64_t> answers;
    for (int i = 0; i < 71; ++i)
        answers.push_back(i % 3 == 0 ? 0 : 1);
    rig.random.script(answers);
    rig.start();
    ASSERT_GE(rig.random.ranges.size(), 71u);
    for (size_t i = 0; i < 71; ++i) {
        EXPECT_EQ(rig.random.ranges[i], (std::pair<std::int64_t, std::int64_t>{0, 1})) << i;
        EXPECT_EQ(rig.random.reseededBefore[i], i == 0) << i;
    }
    // Draw i goes to key i with "ee1" skipped: k1 = 0, k2 = 1, ..., ee1 = 1, ee2 takes draw 18.
    const std::pair<const char*, double> keys[] = {{"k1", 0},  {"k2", 1},  {"k4", 0},
                                                   {"ww1", 0}, {"ww2", 1}, {"ee1", 1},
                                                   {"ee2", 0}, {"ee3", 1}, {"ii9", 1}};
    for (const auto& [key, bit] : keys)
        EXPECT_EQ(test::readKey(rig.saveFile(), key), bit) << key;
}

TEST(SeedStoreTest, StoresWithLeadingZeroSumsPassTheCheck) {
    const struct {
        test::GroupSums sums;
        double sauso;
    } cases[] = {
        {{9, 9, 9, 9, 9, 9, 9, 9}, 99999999},
        {{0, 4, 1, 0, 0, 0, 0, 0}, 4100000}, // seven digits
        {{0, 0, 1, 2, 3, 4, 5, 6}, 123456},  // six digits
        {{0, 0, 1, 0, 0, 0, 0, 0}, 100000},
    };
    for (const auto& c : cases) {
        TableRig rig;
        ASSERT_EQ(test::writeStore(rig.saveFile(), c.sums), c.sauso);
        rig.start();
        EXPECT_EQ(rig.state().tao_day, c.sauso);
        EXPECT_TRUE(checkPasses(rig)) << c.sauso;
    }
}

// An earlier build's store, its check values as they lie on disk: seed 12234567, "A1" from 12,
// "A2" from 234567.
TEST(SeedStoreTest, AStoreWrittenEarlierStillPasses) {
    TableRig rig;
    ASSERT_EQ(test::writeStore(rig.saveFile(), {1, 2, 2, 3, 4, 5, 6, 7}), 12234567);
    test::writeKey(rig.saveFile(), kFirstCheckKey, "539");
    test::writeKey(rig.saveFile(), kSecondCheckKey, "Mjk5OTg4Mg==");
    rig.start();
    EXPECT_TRUE(checkPasses(rig));
}

TEST(SeedStoreTest, EditsOfTheCheckedKeysFailAndEditedBitsDoNot) {
    const double first = firstPartTransform(12), second = secondPartTransform(345678);
    const struct {
        const char* what;
        const char* key;
        std::string value; // empty: the key removed
        bool beforeStart;  // edited before the program starts, else while it runs
        bool passes;
    } cases[] = {
        {"sauso changed while running", kSeedKey, "12345679", false, false},
        {"sauso changed before start", kSeedKey, "12345679", true, false},
        {"A1 for another first part", kFirstCheckKey, std::to_string(firstPartTransform(13)), true,
         false},
        {"A1 rounding back to its part", kFirstCheckKey, std::to_string(first + 0.2), true, true},
        {"A1 no number", kFirstCheckKey, "twelve", true, false},
        {"A2 for another second part", kSecondCheckKey, base64Encode(std::to_string(second + 7)),
         true, false},
        {"A2 not Base64", kSecondCheckKey, "MzQ1Njc4!", true, false},
        {"A2 not a number inside", kSecondCheckKey, base64Encode("abc"), true, false},
        {"A2 missing", kSecondCheckKey, "", true, false},
        {"A1 missing", kFirstCheckKey, "", true, false},
        {"sauso missing while running", kSeedKey, "", false, false},
        {"a bit flipped", "k1", "0", true, true},
        {"a bit flipped while running", "ii9", "1", false, true},
    };
    for (const auto& c : cases) {
        TableRig rig;
        ASSERT_EQ(test::writeStore(rig.saveFile(), {1, 2, 3, 4, 5, 6, 7, 8}), 12345678);
        auto edit = [&] {
            if (c.value.empty())
                test::removeKey(rig.saveFile(), c.key);
            else
                test::writeKey(rig.saveFile(), c.key, c.value);
        };
        if (c.beforeStart)
            edit();
        rig.start();
        if (!c.beforeStart)
            edit();
        EXPECT_EQ(checkPasses(rig), c.passes) << c.what;
    }
}

TEST(SeedStoreTest, NoSausoMeansAWholeNewStoreAtTheNextStart) {
    for (bool removed : {false, true}) {
        TableRig rig(5);
        rig.start();
        const auto oldBits = rig.table().the<Toado>(Kind::toado).bits;
        if (removed)
            test::removeKey(rig.saveFile(), kSeedKey);
        else
            test::writeKey(rig.saveFile(), kSeedKey, "0");
        rig.startAgain();
        const auto& bits = rig.table().the<Toado>(Kind::toado).bits;
        EXPECT_NE(bits, oldBits) << removed;
        EXPECT_EQ(test::fileKeys(rig.saveFile()).size(), 76u);
        EXPECT_EQ(rig.state().tao_day, std::stod(seedDigitString(bits)));
        EXPECT_TRUE(checkPasses(rig)) << removed;
    }
}

TEST(SeedStoreTest, AFailedCheckGivesAFreshSeedRestartsAndLeavesTheFile) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        TableRig rig(seed);
        test::writeStore(rig.saveFile(), {1, 2, 3, 4, 5, 6, 7, 8});
        test::writeKey(rig.saveFile(), kFirstCheckKey, "1");
        const std::string before = test::fileText(rig.saveFile());
        rig.start();
        rig.state().diemluu = 3; // the balance in memory, as stakes would leave it

        ASSERT_FALSE(checkPasses(rig));
        const double fresh = rig.state().tao_day;
        const std::string digits = std::to_string(static_cast<long long>(fresh));
        ASSERT_EQ(digits.size(), 8u) << fresh;
        EXPECT_NE(digits[0], '0');
        EXPECT_NE(digits[2], '0');
        EXPECT_EQ(test::fileText(rig.saveFile()), before);

        rig.run(1); // the restart happens at the end of the frame
        EXPECT_EQ(rig.table().restarts(), 1);
        EXPECT_TRUE(rig.world().exists(Kind::nhandedat));
        EXPECT_EQ(rig.state().diemluu, 500);
        EXPECT_EQ(rig.state().tao_day, 12345678); // the rebuilt controller loaded it again
        EXPECT_EQ(test::fileText(rig.saveFile()), before);
        EXPECT_FALSE(checkPasses(rig)); // the store still disagrees
    }
}

} // namespace
} // namespace six
