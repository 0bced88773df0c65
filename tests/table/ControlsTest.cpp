// Our own controls against the taps they stand for: keys, the gamepad, rebet and double give the
// same dumps as the same turn played by pointer; the rules card holds the pointer while open.
#include "table/Controls.h"

#include "presentation/ControlFocus.h"
#include "presentation/RebetButton.h"
#include "support/TableFixture.h"
#include "turn/Square.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace six {
namespace {

// A tap as a pointer makes it: press and release at the centre of a kind, in one frame.
void tap(test::TableRig& rig, Kind k) {
    rig.press(k);
    rig.release(k);
}

// A dump without where the gamepad's focus stands (the taps never move it).
nlohmann::json dumpOf(test::TableRig& rig) {
    nlohmann::json d = rig.table().dump();
    for (auto& e : d["entities"])
        if (e["kind"] == "ControlFocus")
            e.erase("focus");
    return d;
}

// Runs both games a frame at a time, their dumps equal after every frame; a difference is told by
// its first differing entity.
void runBoth(test::TableRig& a, test::TableRig& b, int frames) {
    for (int i = 0; i < frames; ++i) {
        a.run();
        b.run();
        const nlohmann::json da = dumpOf(a), db = dumpOf(b);
        if (da == db)
            continue;
        std::string where = da["state"] != db["state"] ? "the record" : "";
        for (size_t k = 0; where.empty() && k < da["entities"].size(); ++k)
            if (k >= db["entities"].size() || da["entities"][k] != db["entities"][k])
                where = da["entities"][k].dump();
        FAIL() << "frame " << a.world().frame() << ": the dumps differ at " << where;
    }
}

TEST(ControlsTest, KeysGiveTheDumpsOfTheTapsTheyStandFor) {
    test::TableRig taps, keys;
    taps.start();
    keys.start();
    Controls controls(keys.world());
    // One turn: a shake, three chips on three squares, the music off, the card opened and
    // closed, the open press, and the payout played out.
    const struct {
        int wait;
        ControlKey key;
        Kind target;
    } turn[] = {
        {30, ControlKey::Space, Kind::mosoc},     {20, ControlKey::Digit5, Kind::chip20k},
        {1, ControlKey::Q, Kind::iconbau},        {1, ControlKey::X, Kind::iconnai},
        {1, ControlKey::Digit1, Kind::chip1k},    {1, ControlKey::S, Kind::iconca},
        {1, ControlKey::M, Kind::amthanh},        {2, ControlKey::H, Kind::RulesButton},
        {3, ControlKey::Escape, Kind::CardClose}, {25, ControlKey::Space, Kind::mosoc},
    };
    for (const auto& step : turn) {
        runBoth(taps, keys, step.wait);
        tap(taps, step.target);
        ASSERT_TRUE(controls.key(step.key)) << controlKeyName(step.key);
    }
    runBoth(taps, keys, 90);
    EXPECT_EQ(Square::of(keys.table(), Symbol::bau).datdiem, 20);
    EXPECT_EQ(Square::of(keys.table(), Symbol::nai).datdiem, 20);
    EXPECT_EQ(Square::of(keys.table(), Symbol::ca).datdiem, 1);
    EXPECT_EQ(keys.world().first(Kind::amthanh)->frame, 1);
}

TEST(ControlsTest, WhileTheCardIsOpenKeysReachOnlyTheCard) {
    test::TableRig rig;
    rig.start();
    Controls controls(rig.world());
    rig.run(30);
    ASSERT_TRUE(controls.key(ControlKey::H));
    rig.run();
    ASSERT_TRUE(rig.world().exists(Kind::RulesCard));
    EXPECT_FALSE(controls.key(ControlKey::Space));
    // A pointer on the shake button under the card does not shake either.
    tap(rig, Kind::mosoc);
    rig.run(5);
    EXPECT_EQ(rig.state().dungquay, 1) << "no shake while the card is open";
    ASSERT_TRUE(controls.key(ControlKey::H));
    rig.run();
    EXPECT_FALSE(rig.world().exists(Kind::RulesCard));
    ASSERT_TRUE(controls.key(ControlKey::Space));
    rig.run(2);
    EXPECT_EQ(rig.state().dungquay, 0) << "the shake once the card is closed";
}

TEST(ControlsTest, ThePadWalksTheControlsAndPressesWhatItStandsOn) {
    test::TableRig taps, pad;
    taps.start();
    pad.start();
    Controls controls(pad.world());
    auto focus = [&] {
        return static_cast<const ControlFocus&>(*pad.world().first(Kind::ControlFocus)).target;
    };
    runBoth(taps, pad, 30);
    // The first move shows the focus on the shake button; A shakes.
    ASSERT_TRUE(controls.pad(PadButton::Down));
    EXPECT_EQ(focus(), Kind::mosoc);
    ASSERT_TRUE(controls.pad(PadButton::A));
    tap(taps, Kind::mosoc);
    runBoth(taps, pad, 20);
    // Down twice: over rebet and double (shown now) to the crab's square; A stakes there.
    ASSERT_TRUE(controls.pad(PadButton::Down));
    ASSERT_TRUE(controls.pad(PadButton::Down));
    EXPECT_EQ(focus(), Kind::iconcua);
    ASSERT_TRUE(controls.pad(PadButton::A));
    tap(taps, Kind::iconcua);
    runBoth(taps, pad, 1);
    // The right shoulder picks the chip right of the 2; left, then A on the gourd's square.
    ASSERT_TRUE(controls.pad(PadButton::RightShoulder));
    tap(taps, Kind::chip5k);
    runBoth(taps, pad, 1);
    ASSERT_TRUE(controls.pad(PadButton::Left));
    EXPECT_EQ(focus(), Kind::iconbau);
    ASSERT_TRUE(controls.pad(PadButton::A));
    tap(taps, Kind::iconbau);
    runBoth(taps, pad, 25);
    ASSERT_TRUE(controls.pad(PadButton::B));
    tap(taps, Kind::mosoc);
    runBoth(taps, pad, 60);
    EXPECT_EQ(Square::of(pad.table(), Symbol::bau).datdiem, 5);
    EXPECT_EQ(Square::of(pad.table(), Symbol::cua).datdiem, 2);
}

// The equivalent taps of a stake: a press on its chip, a release over its square.
void stakeTaps(test::TableRig& rig, const std::vector<StakeTap>& stakes, Kind chosen) {
    for (const StakeTap& s : stakes) {
        rig.press(s.chip);
        rig.release(s.square);
    }
    if (!stakes.empty())
        tap(rig, chosen);
}

// Shakes and waits for the bowl to be down.
void shake(test::TableRig& rig) {
    tap(rig, Kind::mosoc);
    rig.run(20);
}

void open(test::TableRig& rig) {
    rig.run(25);
    tap(rig, Kind::mosoc);
    rig.run(90);
}

TEST(ControlsTest, RebetAndDoubleLeaveWhatTheEquivalentTapsLeave) {
    using S = StakeTap;
    const struct Case {
        const char* name;
        std::vector<StakeTap> lastTurn; // staked by taps in the turn before
        std::vector<StakeTap> thisTurn; // staked by taps in this turn before the control
        Kind control;                   // RebetButton or DoubleButton
        Kind chosen;                    // the chip chosen when the control is tapped
        std::vector<StakeTap> expected; // what the control stakes
    } cases[] = {
        {"rebet one stake",
         {S{Kind::chip10k, Kind::iconbau}},
         {},
         Kind::RebetButton,
         Kind::chip10k,
         {S{Kind::chip10k, Kind::iconbau}}},
        {"rebet mixed chips on several squares, another chip chosen now",
         {S{Kind::chip5k, Kind::iconcua}, S{Kind::chip500k, Kind::iconnai},
          S{Kind::chip5k, Kind::iconcua}, S{Kind::chip1k, Kind::iconga}},
         {},
         Kind::RebetButton,
         Kind::chip20k,
         {S{Kind::chip5k, Kind::iconcua}, S{Kind::chip500k, Kind::iconnai},
          S{Kind::chip5k, Kind::iconcua}, S{Kind::chip1k, Kind::iconga}}},
        {"rebet after a turn without stakes", {}, {}, Kind::RebetButton, Kind::chip2k, {}},
        {"rebet on top of this turn's stakes",
         {S{Kind::chip50k, Kind::icontom}},
         {S{Kind::chip2k, Kind::iconca}},
         Kind::RebetButton,
         Kind::chip2k,
         {S{Kind::chip50k, Kind::icontom}}},
        {"double this turn's stakes",
         {S{Kind::chip100k, Kind::iconbau}},
         {S{Kind::chip10k, Kind::iconcua}, S{Kind::chip2k, Kind::iconga}},
         Kind::DoubleButton,
         Kind::chip2k,
         {S{Kind::chip10k, Kind::iconcua}, S{Kind::chip2k, Kind::iconga}}},
        {"double with nothing staked yet",
         {S{Kind::chip100k, Kind::iconbau}},
         {},
         Kind::DoubleButton,
         Kind::chip2k,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TableRig taps, control;
        for (test::TableRig* rig : {&taps, &control}) {
            rig->start();
            rig->run(30);
            shake(*rig);
            stakeTaps(*rig, c.lastTurn, Kind::chip2k);
            open(*rig);
            shake(*rig);
            stakeTaps(*rig, c.thisTurn, c.chosen);
            tap(*rig, c.chosen);
            rig->run(2);
        }
        tap(control, c.control);
        taps.run();
        control.run();
        stakeTaps(taps, c.expected, c.chosen);
        runBoth(taps, control, 3);
    }
}

TEST(ControlsTest, DoubleTwiceStakesFourTimesAndRebetIsHiddenWhileBettingIsClosed) {
    test::TableRig rig;
    rig.start();
    rig.run(30);
    // Before the shake: no rebet, no double, and no shake-first notice either.
    tap(rig, Kind::RebetButton);
    rig.run(3);
    EXPECT_FALSE(rig.world().first(Kind::RebetButton)->visible);
    EXPECT_FALSE(rig.world().exists(Kind::xocroidat));
    shake(rig);
    tap(rig, Kind::chip500k);
    rig.release(Kind::iconbau);
    rig.run(2);
    for (int i = 0; i < 2; ++i) {
        tap(rig, Kind::DoubleButton);
        rig.run(2);
    }
    // Nothing refuses a stake for want of balance.
    EXPECT_EQ(Square::of(rig.table(), Symbol::bau).datdiem, 2000);
    EXPECT_EQ(rig.state().diemluu, 999 - 2000);
    EXPECT_EQ(rig.world().count(Kind::tien), 4u);
}

} // namespace
} // namespace six
