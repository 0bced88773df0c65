// The presentation extras beyond the rules: the stake totals, the multipliers, the net result and
// the strip of results show what a turn did, and they change nothing of the game.
#include "common/SaveFile.h"
#include "presentation/Die.h"
#include "presentation/History.h"
#include "presentation/LockVeil.h"
#include "presentation/NetResult.h"
#include "presentation/StakeTotals.h"
#include "presentation/WinMarks.h"
#include "support/FullDisk.h"
#include "support/Turns.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace six {
namespace {

using test::TableRig;

const std::set<std::string> kExtras = {"staketotals", "winmarks", "netresult",  "history",
                                       "lockveil",    "savemark", "TurnBanner", "DiceOverChips"};

// One turn: stakes of 20 on the crab twice and on the fish, the dice forced to crab, crab, deer.
void playForcedTurn(TableRig& rig) {
    ASSERT_GT(test::shakeAndLand(rig), 0);
    test::forceDice(rig, {Symbol::cua, Symbol::cua, Symbol::nai});
    test::stake(rig, Kind::chip20k, Symbol::cua, 2);
    test::stake(rig, Kind::chip20k, Symbol::ca);
    ASSERT_TRUE(test::openAfterLock(rig));
    rig.run(); // the extras see the open press one frame later
}

std::vector<std::string> textsOf(const DrawList& frame) {
    std::vector<std::string> out;
    for (const auto& t : frame.texts)
        out.push_back(t.text);
    return out;
}

TEST(ExtrasTest, AForcedTurnShowsItsStakesMultipliersAndNetResult) {
    TableRig rig;
    rig.start();
    ASSERT_GT(test::shakeAndLand(rig), 0);
    test::stake(rig, Kind::chip20k, Symbol::cua, 2);
    rig.run();
    auto texts = textsOf(rig.lastFrame());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "40"), 1) << "the total, on its pill";

    rig.startAgain();
    playForcedTurn(rig);
    const auto& marks = rig.table().the<WinMarks>(Kind::WinMarks).multipliers();
    EXPECT_EQ(marks[idx(Symbol::cua)], 3);
    EXPECT_EQ(marks[idx(Symbol::nai)], 0) << "the deer showed, but nobody staked it";
    EXPECT_EQ(marks[idx(Symbol::ca)], 0);
    const auto& results = rig.table().the<WinMarks>(Kind::WinMarks).results();
    EXPECT_EQ(results[idx(Symbol::cua)], 120);
    EXPECT_EQ(results[idx(Symbol::ca)], -20);
    EXPECT_EQ(results[idx(Symbol::nai)], 0);
    const auto& net = rig.table().the<NetResult>(Kind::NetResult);
    EXPECT_TRUE(net.showing());
    EXPECT_EQ(net.net(), 3 * 40 - 60); // the crab pays three times its 40; the fish's 20 is lost
    texts = textsOf(rig.lastFrame());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "+60"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "\u00d73 +120"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "\u221220"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "40"), texts.end())
        << "the stake stays in view until the next shake";

    rig.run(NetResult::kShownFrames);
    EXPECT_FALSE(net.showing());
}

// The veil lies on the open button exactly while the reveal lock refuses the open press.
TEST(ExtrasTest, TheOpenButtonIsDimmedWhileTheRevealLockHolds) {
    TableRig rig;
    rig.start();
    const Entity& veil = rig.table().the(Kind::LockVeil);
    const Mosoc& button = test::button(rig);
    ASSERT_GT(test::shakeAndLand(rig), 0);
    rig.run();
    EXPECT_FALSE(veil.visible) << "no stake yet: the open press is free";
    test::stake(rig, Kind::chip5k, Symbol::tom);
    int dimmed = 0;
    while (rig.state().chomo == 1 && dimmed < 100) {
        EXPECT_TRUE(veil.visible);
        EXPECT_EQ(veil.x, button.x);
        EXPECT_EQ(veil.y, button.y);
        rig.run();
        ++dimmed;
    }
    EXPECT_GE(dimmed, Mosoc::kLockFrames - 2);
    rig.run();
    EXPECT_FALSE(veil.visible) << "lit again once the lock ends";
    EXPECT_TRUE(test::openAfterLock(rig));
}

// A balance the disk refused shows on the table until a write succeeds again.
TEST(ExtrasTest, AnUnsavedBalanceIsMarkedUnderTheBalanceUntilAWriteSucceeds) {
    if (!test::FullDisk::kAvailable)
        GTEST_SKIP() << "no full disk to be had here";
    TableRig rig;
    rig.start();
    auto marked = [&] {
        rig.run();
        const auto texts = textsOf(rig.lastFrame());
        return std::find(texts.begin(), texts.end(), "NOT SAVED") != texts.end();
    };
    EXPECT_FALSE(marked());
    ASSERT_GT(test::shakeAndLand(rig), 0);
    {
        test::FullDisk full;
        ASSERT_TRUE(test::openAfterLock(rig));
    }
    EXPECT_TRUE(marked());
    ASSERT_TRUE(test::runUntilReadyToShake(rig));
    ASSERT_GT(test::shakeAndLand(rig), 0);
    ASSERT_TRUE(test::openAfterLock(rig));
    EXPECT_FALSE(marked());
}

// A data folder kept nowhere (a page whose browser keeps none of its stores) marks the balance
// as not saved while the game plays on, and the mark goes once the folder is kept again.
TEST(ExtrasTest, ABalanceInAFolderKeptNowhereIsMarkedWhileTheGamePlaysOn) {
    struct KeptAgain {
        ~KeptAgain() { setDataFolderKept(true); }
    } keptAgain;
    TableRig rig;
    rig.start();
    auto marked = [&] {
        rig.run();
        const auto texts = textsOf(rig.lastFrame());
        return std::find(texts.begin(), texts.end(), "NOT SAVED") != texts.end();
    };
    setDataFolderKept(false);
    EXPECT_TRUE(marked());
    ASSERT_GT(test::shakeAndLand(rig), 0);
    ASSERT_TRUE(test::openAfterLock(rig));
    EXPECT_TRUE(marked()) << "a write that succeeds keeps nothing while the folder is lost";
    setDataFolderKept(true);
    EXPECT_FALSE(marked());
}

// A save file the game could not read is kept aside, and the table names the copy, at the start
// or at the open press that found it; a game that keeps nothing has no such notice at all.
TEST(ExtrasTest, ASaveKeptAsideIsToldOnTheTable) {
    auto told = [](TableRig& rig) {
        rig.run();
        const auto texts = textsOf(rig.lastFrame());
        return std::find(texts.begin(), texts.end(), "SAVE UNREADABLE") != texts.end() &&
               std::find(texts.begin(), texts.end(), "data4.ini.unreadable.1") != texts.end();
    };
    auto hasNotice = [](TableRig& rig) {
        const nlohmann::json dump = rig.table().dump();
        for (const auto& e : dump["entities"])
            if (e["kind"] == "SaveKept")
                return true;
        return false;
    };
    {
        TableRig rig;
        std::ofstream(rig.saveFile()) << "[1\ndiem = 5000\n";
        rig.start();
        EXPECT_TRUE(told(rig));
    }
    TableRig rig;
    rig.start();
    EXPECT_FALSE(told(rig));
    EXPECT_FALSE(hasNotice(rig));
    ASSERT_GT(test::shakeAndLand(rig), 0);
    std::ofstream(rig.saveFile(), std::ios::app) << "[broken\n";
    ASSERT_TRUE(test::openAfterLock(rig));
    EXPECT_TRUE(told(rig));
    EXPECT_TRUE(hasNotice(rig));
}

TEST(ExtrasTest, NetResultTexts) {
    EXPECT_EQ(netResultText(40), "+40");
    EXPECT_EQ(netResultText(-20), "\u221220");
    EXPECT_EQ(netResultText(0), "\u00b10");
}

TEST(ExtrasTest, TheStripKeepsTheTenNewestResultsNewestFirst) {
    TableRig rig(3);
    rig.start();
    std::vector<History::Result> shown;
    for (int turn = 0; turn < 12; ++turn) {
        ASSERT_GT(test::shakeAndLand(rig), 0) << turn;
        ASSERT_TRUE(test::openAfterLock(rig));
        History::Result r{};
        for (int d = 0; d < kDiceCount; ++d)
            r[static_cast<size_t>(d)] = *shownSymbol(rig.state(), d);
        shown.insert(shown.begin(), r);
        rig.run();
        ASSERT_TRUE(test::runUntilReadyToShake(rig));
    }
    const auto& strip = rig.table().the<History>(Kind::History).results();
    ASSERT_EQ(strip.size(), History::kResults);
    for (size_t i = 0; i < strip.size(); ++i)
        EXPECT_EQ(strip[i], shown[i]) << i;
}

// The same seeded turns with and without the extras give the same rule entities and record.
TEST(ExtrasTest, TheGameIsTheSameWithoutThem) {
    auto run = [](bool withExtras) {
        TableRig rig(11);
        rig.start();
        if (!withExtras)
            for (Kind k : {Kind::StakeTotals, Kind::WinMarks, Kind::NetResult, Kind::History,
                           Kind::LockVeil, Kind::SaveMark, Kind::TurnBanner, Kind::DiceOverChips})
                rig.world().destroy(rig.table().the(k));
        std::vector<nlohmann::json> dumps;
        for (int turn = 0; turn < 3; ++turn) {
            EXPECT_GT(test::shakeAndLand(rig), 0);
            test::stake(rig, Kind::chip5k, kSymbols[static_cast<size_t>(turn)], 3);
            EXPECT_TRUE(test::openAfterLock(rig));
            rig.run(40);
            nlohmann::json d = rig.table().dump();
            nlohmann::json kept = nlohmann::json::array();
            for (const auto& e : d["entities"])
                if (!kExtras.count(e["kind"].get<std::string>()))
                    kept.push_back(e);
            d["entities"] = kept;
            dumps.push_back(d);
            EXPECT_TRUE(test::runUntilNoChips(rig));
        }
        return dumps;
    };
    const auto with = run(true);
    const auto without = run(false);
    ASSERT_EQ(with.size(), without.size());
    for (size_t i = 0; i < with.size(); ++i)
        EXPECT_EQ(with[i], without[i]) << "turn " << i;
}

} // namespace
} // namespace six
