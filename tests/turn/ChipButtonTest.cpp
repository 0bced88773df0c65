// The chip rack and stake placement: selection, the marker, depths, and what one stake changes.
#include "support/Turns.h"

#include <gtest/gtest.h>

namespace six::test {
namespace {

// c is the chip's index in the rack, not its face value: 0 is the 1 chip, 4 the 20, 5 the 50 and 8
// the 500.
ChipButton& chipButton(TableRig& rig, int c) {
    return rig.table().the<ChipButton>(chipKind(c));
}

TEST(ChipButtonTest, TwoSelectedAtStartAndDepthsSetAtCreation) {
    TableRig rig;
    rig.start();
    for (int c = 0; c < kChipCount; ++c) {
        const ChipButton& b = chipButton(rig, c);
        EXPECT_EQ(b.click, b.value() == 2 ? 1 : 0) << b.value();
        // These four take kFrontDepth when they are created; the other chips keep the depth the
        // layout gives them.
        const bool front = b.value() == 2 || b.value() == 5 || b.value() == 10 || b.value() == 50;
        EXPECT_EQ(b.depth, front ? ChipButton::kFrontDepth : *rig.layout.of(chipKind(c)).depth)
            << b.value();
    }
    rig.run();
    EXPECT_EQ(rig.table().the(Kind::trumtien).x, chipButton(rig, 1).x);
    EXPECT_EQ(rig.table().the(Kind::trumtien).y, chipButton(rig, 1).y);
}

TEST(ChipButtonTest, PressSelectsOneAtAnyTimeAndTheMarkerFollows) {
    TableRig rig;
    rig.start();
    // Before any shake, while the bowl is down, and after the open press.
    auto check = [&](int c) {
        // A press alone must select, so no release follows; every button is then read, since a
        // second one left at 1 would break the one-chip rule.
        rig.press(chipKind(c));
        rig.run();
        for (int o = 0; o < kChipCount; ++o)
            ASSERT_EQ(chipButton(rig, o).click, o == c ? 1 : 0);
        EXPECT_EQ(rig.table().the(Kind::trumtien).x, chipButton(rig, c).x);
    };
    check(8);
    check(0);
    ASSERT_GT(shakeAndLand(rig), 0);
    check(4);
    // Only chips were pressed, so no stake has started the reveal lock and this press can open at
    // once.
    rig.press(Kind::mosoc);
    rig.run();
    check(6);
}

TEST(ChipButtonTest, PressOnAChipThenReleaseOverASquareSelectsAndStakes) {
    TableRig rig;
    rig.start();
    ASSERT_GT(shakeAndLand(rig), 0);
    rig.press(Kind::chip20k);
    rig.release(Kind::icontom); // same frame: the pointer went down on the chip, up on the square
    rig.run();
    EXPECT_EQ(chipButton(rig, 4).click, 1);
    EXPECT_EQ(square(rig, Symbol::tom).datdiem, 20);
    EXPECT_EQ(rig.state().diemluu, 999 - 20);
}

TEST(ChipButtonTest, FiveHundredOnTheDeerSetsOneCounter) {
    TableRig rig;
    rig.start();
    ASSERT_GT(shakeAndLand(rig), 0);
    stake(rig, Kind::chip500k, Symbol::nai);
    EXPECT_EQ(rig.state().diemluu, 999 - 500);
    EXPECT_EQ(square(rig, Symbol::nai).datdiem, 500);
    const auto all = chips(rig);
    // Stops the test here on any other count, because all[0] below needs a chip to refer to.
    ASSERT_EQ(all.size(), 1u);
    const Tien& t = *all[0];
    // Tries every pair of chip and symbol: only index 8 with the deer may read 1, so a stake that
    // also marked another pair fails.
    for (int c = 0; c < kChipCount; ++c)
        for (Symbol s : kSymbols)
            EXPECT_EQ(t.counter(c, s), c == 8 && s == Symbol::nai ? 1 : 0)
                << stakeCounterName(c, s);
    EXPECT_EQ(rig.images.name(t.image), "chip500k");
    EXPECT_EQ(t.vitri, Tien::kStake);
    EXPECT_EQ(t.bayvex, square(rig, Symbol::nai).x);
    EXPECT_EQ(t.bayvey, square(rig, Symbol::nai).y);
    EXPECT_GE(t.angle, 0);
    EXPECT_LE(t.angle, 360);
    EXPECT_EQ(t.angle, std::floor(t.angle));
    // Spawned at the player spot; it leaves at 60 px a frame one frame later.
    const Vec2 spot = rig.table().the(Kind::vitri2).pos();
    EXPECT_EQ(t.x, spot.x);
    EXPECT_EQ(t.y, spot.y);
    EXPECT_EQ(t.speed, 0);
    rig.run();
    EXPECT_EQ(t.speed, Tien::kStakeSpeed);
    // The direction to the square brings rounding into the step, so its length is compared within
    // 1e-9 rather than exactly.
    EXPECT_NEAR(std::sqrt(squaredDistance(t.pos(), spot)), Tien::kStakeSpeed, 1e-9);
}

TEST(ChipButtonTest, NoBalanceCheck) {
    TableRig rig;
    rig.start();
    ASSERT_GT(shakeAndLand(rig), 0);
    // Set below the stake on purpose: 3 - 10 leaves -7, and the stake must still be booked in
    // full.
    rig.state().diemluu = 3;
    stake(rig, Kind::chip10k, Symbol::ca);
    EXPECT_EQ(rig.state().diemluu, -7);
    EXPECT_EQ(square(rig, Symbol::ca).datdiem, 10);
}

TEST(ChipButtonTest, ChangingTheSelectionLeavesAFlyingStakeAlone) {
    TableRig rig;
    rig.start();
    ASSERT_GT(shakeAndLand(rig), 0);
    stake(rig, Kind::chip50k, Symbol::ga);
    Tien& first = *chips(rig).at(0);
    const ImageId image = first.image;
    rig.press(Kind::chip1k);
    rig.run();
    EXPECT_EQ(first.image, image);
    // Index 5 is the 50 that was staked and index 0 the 1 chosen afterwards; the chip in flight
    // must keep the first and not take on the second.
    EXPECT_EQ(first.counter(5, Symbol::ga), 1);
    EXPECT_EQ(first.counter(0, Symbol::ga), 0);
}

TEST(ChipButtonTest, StakesComeToRestScatteredOnTheirSquare) {
    TableRig rig;
    rig.start();
    ASSERT_GT(shakeAndLand(rig), 0);
    for (Symbol s : kSymbols)
        stake(rig, Kind::chip1k, s, 3);
    // The wait that frees the open press must also be long enough for every stake to land.
    rig.run(Mosoc::kLockFrames);
    for (const Tien* t : chips(rig)) {
        EXPECT_EQ(t->speed, 0);
        // The scatter is bounded on each axis apart, so a chip may rest anywhere in a box around
        // its target, corners included.
        EXPECT_LE(std::abs(t->x - t->bayvex), Tien::kStakeScatter);
        EXPECT_LE(std::abs(t->y - t->bayvey), Tien::kStakeScatter);
        EXPECT_EQ(t->x, std::floor(t->x));
    }
    // The newest chip is drawn in front of all earlier ones.
    const auto all = chips(rig);
    // A smaller depth is nearer the front, and this relies on chips() listing the oldest first.
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(all[i]->depth, all[i - 1]->depth);
    // Six squares with three chips each make 18 stakes, and dosau has counted one for each.
    EXPECT_EQ(rig.state().dosau, 18);
}

} // namespace
} // namespace six::test
