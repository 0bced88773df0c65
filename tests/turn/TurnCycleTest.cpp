// The turn cycle driven by pointer events through the real table: shake, landing, arrival work,
// stakes under the reveal lock, the open press with its payout and save, and the way home.
#include "support/Turns.h"

#include <gtest/gtest.h>

namespace six::test {
namespace {

int playedCount(const RecordingAudio& audio, const std::string& sound) {
    int n = 0;
    for (const auto& c : audio.calls)
        if (c.what == "play" && c.sound == sound && !c.loop)
            ++n;
    return n;
}

TEST(TurnCycleTest, WholeTurnFromShakeToNextShake) {
    TableRig rig;
    rig.start();
    Mosoc& b = button(rig);
    Diabay& d = bowl(rig);
    const Vec2 plate = rig.table().the(Kind::diaduoi).pos();
    const Vec2 home = d.home();
    GameState& st = rig.state();
    const double start = st.diemluu;
    ASSERT_EQ(b.frame, 1);
    ASSERT_EQ(b.trinhtu, 0);

    // The shake: sound, stakes cleared, the bowl steps onto the plate in the same frame.
    square(rig, Symbol::ca).datdiem = 7; // left from an earlier turn
    const double turns = st.solanxoc;
    rig.press(Kind::mosoc);
    rig.run();
    EXPECT_EQ(playedCount(rig.audio, "c_soc"), 1);
    EXPECT_EQ(b.trinhtu, 1);
    EXPECT_EQ(st.dungquay, 0);
    EXPECT_EQ(square(rig, Symbol::ca).datdiem, 0);
    EXPECT_EQ(d.x, plate.x);
    EXPECT_EQ(d.y, plate.y);
    EXPECT_EQ(b.frame, 1) << "the arrival work waits a frame after the landing";

    // Landing frame, then the arrival work.
    rig.run();
    EXPECT_EQ(b.frame, 1);
    EXPECT_EQ(st.solanxoc, turns);
    rig.run();
    EXPECT_EQ(b.frame, 0);
    EXPECT_EQ(d.frame, 1);
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(st.solanxoc, turns + 1);
    for (Kind die : {Kind::x1, Kind::x2, Kind::x3})
        EXPECT_TRUE(rig.table().the(die).timerArmed(0));
    rig.run(30);
    EXPECT_EQ(st.solanxoc, turns + 1) << "the arrival work runs once a turn";

    // Two stakes of 5 on the crab, crab on two dice.
    forceDice(rig, {Symbol::cua, Symbol::ca, Symbol::cua});
    stake(rig, Kind::chip5k, Symbol::cua, 2);
    EXPECT_EQ(st.diemluu, start - 10);
    EXPECT_EQ(square(rig, Symbol::cua).datdiem, 10);
    EXPECT_EQ(st.chomo, 1);
    rig.run(18); // the last stake was 19 frames ago
    rig.press(Kind::mosoc);
    rig.run();
    EXPECT_EQ(b.trinhtu, 1) << "open press refused under the reveal lock";
    EXPECT_EQ(st.chomo, 1);
    rig.press(Kind::mosoc);
    rig.run();
    EXPECT_EQ(st.chomo, 0);
    EXPECT_EQ(playedCount(rig.audio, "c_mo"), 1);
    EXPECT_EQ(b.trinhtu, 0);
    EXPECT_EQ(st.dungquay, 1);
    EXPECT_EQ(st.diemluu, start - 10 + 30);
    EXPECT_EQ(balanceOnDisk(rig), start + 20);
    EXPECT_EQ(d.frame, 0);

    // Home again in the next frame; the shake waits for the last chip.
    rig.run();
    EXPECT_EQ(d.x, home.x);
    EXPECT_EQ(d.y, home.y);
    EXPECT_EQ(b.frame, 1);
    int frames = 0;
    while (rig.world().exists(Kind::tien)) {
        ASSERT_LT(++frames, 200) << "chips never left the table";
        rig.press(Kind::mosoc);
        rig.run();
        ASSERT_EQ(b.trinhtu, 0) << "shake accepted with chips on the table, frame " << frames;
    }
    EXPECT_EQ(playedCount(rig.audio, "c_soc"), 1);
    rig.press(Kind::mosoc);
    rig.run();
    EXPECT_EQ(b.trinhtu, 1);
    EXPECT_EQ(playedCount(rig.audio, "c_soc"), 2);
    EXPECT_EQ(square(rig, Symbol::cua).datdiem, 0);
}

TEST(TurnCycleTest, PressesWhileTheBowlTravelsDoNothing) {
    TableRig rig;
    rig.start();
    Mosoc& b = button(rig);
    // Covering: the bowl is down but the arrival work has not run.
    rig.press(Kind::mosoc);
    rig.run();
    rig.press(Kind::mosoc);
    rig.run();
    EXPECT_EQ(b.trinhtu, 1);
    EXPECT_EQ(b.frame, 1);
    EXPECT_EQ(playedCount(rig.audio, "c_soc"), 1);
    rig.run();
    ASSERT_EQ(b.frame, 0);

    // Uncovering: the bowl left the plate in the open press's frame and homes in the next.
    rig.press(Kind::mosoc);
    rig.run();
    ASSERT_EQ(b.trinhtu, 0);
    rig.press(Kind::mosoc);
    rig.run();
    EXPECT_EQ(b.trinhtu, 0);
    EXPECT_EQ(playedCount(rig.audio, "c_soc"), 1);
    EXPECT_EQ(playedCount(rig.audio, "c_mo"), 1);
    EXPECT_EQ(b.frame, 1);
}

TEST(TurnCycleTest, OpenWithoutStakesAddsNothingAndStillSaves) {
    TableRig rig;
    rig.start();
    ASSERT_GT(shakeAndLand(rig), 0);
    rig.state().diemluu = 512;
    rig.press(Kind::mosoc);
    rig.run();
    EXPECT_EQ(button(rig).trinhtu, 0);
    EXPECT_EQ(rig.state().diemluu, 512);
    EXPECT_EQ(balanceOnDisk(rig), 512);
    EXPECT_FALSE(rig.world().exists(Kind::tien));
    // The next shake is possible as soon as the bowl is home.
    rig.run();
    EXPECT_GT(shakeAndLand(rig), 0);
}

TEST(TurnCycleTest, BowlStaysWhenOneCoordinateAlreadyMatches) {
    TableRig rig;
    rig.start();
    Diabay& d = bowl(rig);
    d.x = rig.table().the(Kind::diaduoi).x; // same x as the plate, another y
    const double y = d.y;
    rig.press(Kind::mosoc);
    rig.run(3);
    EXPECT_EQ(d.y, y);
    EXPECT_EQ(button(rig).frame, 1) << "no landing, no arrival work";
}

struct PayoutCase {
    const char* name;
    std::array<Symbol, kDiceCount> dice;
    std::vector<std::pair<Kind, Symbol>> stakes; // chip button, square
    double added;                                // by the open press
};

class TurnCyclePayoutTest : public ::testing::TestWithParam<PayoutCase> {};

TEST_P(TurnCyclePayoutTest, OpenPressAddsMultiplierTimesStake) {
    const PayoutCase& c = GetParam();
    TableRig rig;
    rig.start();
    ASSERT_GT(shakeAndLand(rig), 0);
    forceDice(rig, c.dice);
    double staked = 0;
    for (const auto& [chip, s] : c.stakes) {
        stake(rig, chip, s);
        staked += static_cast<ChipButton&>(rig.table().the(chip)).value();
    }
    const double before = rig.state().diemluu;
    EXPECT_EQ(before, 999 - staked);
    rig.run(Mosoc::kLockFrames);
    rig.press(Kind::mosoc);
    rig.run();
    ASSERT_EQ(button(rig).trinhtu, 0);
    EXPECT_EQ(rig.state().diemluu - before, c.added);
    EXPECT_EQ(balanceOnDisk(rig), before + c.added);
}

const Symbol bau = Symbol::bau, cua = Symbol::cua, tom = Symbol::tom, nai = Symbol::nai,
             ga = Symbol::ga;

INSTANTIATE_TEST_SUITE_P(
    TurnCycle, TurnCyclePayoutTest,
    ::testing::Values(
        PayoutCase{"RoosterOnTwoDice", {ga, bau, ga}, {{Kind::chip10k, ga}}, 30},
        PayoutCase{"NoDeer", {bau, cua, tom}, {{Kind::chip10k, nai}}, 0},
        PayoutCase{"GourdOnThreeDice", {bau, bau, bau}, {{Kind::chip5k, bau}}, 20},
        PayoutCase{"GourdOfGourdGourdCrab", {bau, bau, cua}, {{Kind::chip10k, bau}}, 30},
        PayoutCase{"CrabOfGourdGourdCrab", {bau, bau, cua}, {{Kind::chip10k, cua}}, 20},
        PayoutCase{"ShrimpOfGourdGourdCrab", {bau, bau, cua}, {{Kind::chip10k, tom}}, 0},
        PayoutCase{"ThreeSquaresPaidApart",
                   {bau, bau, cua},
                   {{Kind::chip10k, bau}, {Kind::chip10k, cua}, {Kind::chip10k, tom}},
                   50},
        PayoutCase{"DeerAndRoosterKeptApart",
                   {nai, nai, ga},
                   {{Kind::chip1k, nai}, {Kind::chip100k, ga}},
                   3 + 200}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TurnCycleTest, RevealLockCountsFromTheLastStake) {
    TableRig rig;
    rig.start();
    ASSERT_GT(shakeAndLand(rig), 0);
    stake(rig, Kind::chip1k, Symbol::tom, 10);
    EXPECT_EQ(square(rig, Symbol::tom).datdiem, 10);
    EXPECT_EQ(chips(rig).size(), 10u);
    // Stakes came one a frame; the tenth was the last frame run.
    for (int i = 1; i < Mosoc::kLockFrames; ++i) {
        rig.press(Kind::mosoc);
        rig.run();
        ASSERT_EQ(button(rig).trinhtu, 1) << i << " frames after the last stake";
    }
    rig.press(Kind::mosoc);
    rig.run();
    EXPECT_EQ(button(rig).trinhtu, 0);
}

TEST(TurnCycleTest, RefusedReleaseShowsOneNoticeAFrameLater) {
    TableRig rig;
    rig.start();
    const double balance = rig.state().diemluu;
    rig.release(Kind::iconcua);
    rig.run();
    EXPECT_FALSE(rig.world().exists(Kind::xocroidat));
    rig.run();
    ASSERT_TRUE(rig.world().exists(Kind::xocroidat));
    const Entity& notice = rig.table().the(Kind::xocroidat);
    EXPECT_EQ(notice.x, Mosoc::kNoticeSpot.x);
    EXPECT_EQ(notice.y, Mosoc::kNoticeSpot.y);
    EXPECT_EQ(rig.state().diemluu, balance);
    EXPECT_EQ(square(rig, Symbol::cua).datdiem, 0);
    EXPECT_FALSE(rig.world().exists(Kind::tien));

    // Further refusals keep one notice and show it whole again for the full time.
    rig.run(Xocroidat::kShownFrames);
    EXPECT_LT(notice.alpha, 1);
    for (int i = 0; i < 5; ++i) {
        rig.release(Kind::iconga);
        rig.run(2);
    }
    EXPECT_EQ(rig.world().count(Kind::xocroidat), 1u);
    EXPECT_EQ(rig.table().the(Kind::xocroidat).alpha, 1);
    rig.run(Xocroidat::kShownFrames + Xocroidat::kFadeFrames);
    EXPECT_FALSE(rig.world().exists(Kind::xocroidat));
}

// A release handled after the open press, in the same frame (a quick flick, or events piling up
// in a slow frame) or later, stakes nothing: a chip staked then would miss the payout, fly on for
// ever and hold every later shake back.
class TurnCycleReleaseAfterOpenTest : public ::testing::TestWithParam<int> {};

TEST_P(TurnCycleReleaseAfterOpenTest, IsRefusedAndTheNextShakeGoes) {
    TableRig rig;
    rig.start();
    ASSERT_GT(shakeAndLand(rig), 0);
    const double balance = rig.state().diemluu;
    rig.press(Kind::mosoc);
    rig.run(GetParam());
    rig.release(Kind::iconbau);
    rig.run(2);
    ASSERT_EQ(button(rig).trinhtu, 0);
    EXPECT_TRUE(rig.world().exists(Kind::xocroidat));
    EXPECT_FALSE(rig.world().exists(Kind::tien));
    EXPECT_EQ(square(rig, Symbol::bau).datdiem, 0);
    EXPECT_EQ(rig.state().diemluu, balance);
    rig.run(60);
    EXPECT_GT(shakeAndLand(rig), 0);
}

INSTANTIATE_TEST_SUITE_P(TurnCycle, TurnCycleReleaseAfterOpenTest, ::testing::Values(0, 1),
                         [](const auto& p) {
                             return p.param == 0 ? std::string("SameFrame")
                                                 : std::string("NextFrame");
                         });

} // namespace
} // namespace six::test
