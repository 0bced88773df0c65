// The flying chips: house chips of a win, losses to the house, returns to the player, and that
// every turn's chips carry exactly the payout to the player and all leave the table.
#include "support/Turns.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <unordered_map>

namespace six::test {
namespace {

// Where the chips of a turn ended, read from where each was last seen before it went.
struct Ledger {
    std::map<int, int> toPlayer; // chip value -> chips that reached the player spot
    int toHouse = 0;
    double playerValue() const {
        double v = 0;
        for (const auto& [value, n] : toPlayer)
            v += value * n;
        return v;
    }
};

int chipValue(const TableRig& rig, ImageId image) {
    for (int c = 0; c < kChipCount; ++c)
        if (rig.images.name(image) == chipImageName(c))
            return kChipValues[static_cast<size_t>(c)];
    return 0;
}

// Runs until no chip is left (or the limit), booking every chip that goes; returns the frames.
int follow(TableRig& rig, Ledger& ledger, int limit) {
    struct Seen {
        Vec2 pos;
        int value;
    };
    const Vec2 player = rig.table().the(Kind::vitri2).pos();
    const Vec2 house = rig.table().the(Kind::vitri1).pos();
    std::unordered_map<std::uint64_t, Seen> before;
    int frames = 0;
    while (rig.world().exists(Kind::tien) && frames < limit) {
        before.clear();
        for (Tien* t : chips(rig))
            before[t->serial()] = {t->pos(), chipValue(rig, t->image)};
        rig.run();
        ++frames;
        for (Tien* t : chips(rig))
            before.erase(t->serial());
        for (const auto& [serial, seen] : before) {
            if (squaredDistance(seen.pos, player) < squaredDistance(seen.pos, house))
                ++ledger.toPlayer[seen.value];
            else
                ++ledger.toHouse;
        }
    }
    return frames;
}

// Shakes, forces the dice, stakes, waits out the lock and opens; returns what the press paid.
double playTurn(TableRig& rig, std::array<Symbol, kDiceCount> dice,
                const std::vector<std::pair<Kind, Symbol>>& stakes) {
    EXPECT_GT(shakeAndLand(rig), 0);
    forceDice(rig, dice);
    for (const auto& [chip, s] : stakes)
        stake(rig, chip, s);
    rig.run(Mosoc::kLockFrames);
    const double before = rig.state().diemluu;
    rig.press(Kind::mosoc);
    rig.run();
    EXPECT_EQ(button(rig).trinhtu, 0);
    return rig.state().diemluu - before;
}

TEST(TienTest, WorkedExampleTwoFivesOnTheCrab) {
    TableRig rig;
    rig.start();
    const double paid = playTurn(rig, {Symbol::cua, Symbol::bau, Symbol::cua},
                                 {{Kind::chip5k, Symbol::cua}, {Kind::chip5k, Symbol::cua}});
    EXPECT_EQ(paid, 30);
    rig.run(); // the chips' payout timers
    const Vec2 house = rig.table().the(Kind::vitri1).pos();
    const Square& crab = square(rig, Symbol::cua);
    int houseChips = 0;
    for (const Tien* t : chips(rig)) {
        if (t->vitri == Tien::kStake) {
            EXPECT_EQ(t->speed, 0) << "a winning stake waits on its square";
            continue;
        }
        ++houseChips;
        EXPECT_EQ(t->vitri, Tien::kHouse);
        EXPECT_EQ(t->bayve, chipSymbolCode(Symbol::cua));
        EXPECT_EQ(rig.images.name(t->image), "chip5k");
        EXPECT_EQ(t->bayvex, crab.x);
        EXPECT_EQ(t->bayvey, crab.y);
        EXPECT_EQ(t->speed, Tien::kHouseSpeed);
        EXPECT_EQ(t->angle, std::floor(t->angle));
        EXPECT_LE(t->angle, 330);
        // Started within 100 px of the house spot and has moved one step since.
        EXPECT_LE(std::abs(t->x - house.x), Tien::kHouseScatter + Tien::kHouseSpeed);
        EXPECT_LE(std::abs(t->y - house.y), Tien::kHouseScatter + Tien::kHouseSpeed);
    }
    EXPECT_EQ(houseChips, 4);

    Ledger ledger;
    follow(rig, ledger, 300);
    EXPECT_FALSE(rig.world().exists(Kind::tien));
    EXPECT_EQ(ledger.toPlayer, (std::map<int, int>{{5, 6}}));
    EXPECT_EQ(ledger.toHouse, 0);
    EXPECT_EQ(rig.state().bay, PerSymbol{});
}

TEST(TienTest, LostStakesFlyToTheHouse) {
    TableRig rig;
    rig.start();
    const double paid = playTurn(rig, {Symbol::ca, Symbol::bau, Symbol::ca},
                                 {{Kind::chip5k, Symbol::cua}, {Kind::chip5k, Symbol::cua}});
    EXPECT_EQ(paid, 0);
    std::map<const Tien*, Vec2> before;
    for (const Tien* t : chips(rig))
        before[t] = t->pos();
    rig.run();
    const Vec2 house = rig.table().the(Kind::vitri1).pos();
    const auto all = chips(rig);
    ASSERT_EQ(all.size(), 2u) << "no house chip for a loss";
    for (const Tien* t : all) {
        EXPECT_EQ(t->speed, Tien::kLossSpeed);
        EXPECT_EQ(t->vitri, Tien::kStake);
        // Heading for the house spot: one step nearer to it than where it rested.
        EXPECT_LT(squaredDistance(t->pos(), house), squaredDistance(before.at(t), house));
    }
    Ledger ledger;
    follow(rig, ledger, 300);
    EXPECT_FALSE(rig.world().exists(Kind::tien));
    EXPECT_TRUE(ledger.toPlayer.empty());
    EXPECT_EQ(ledger.toHouse, 2);
}

struct HouseCase {
    const char* name;
    std::array<Symbol, kDiceCount> dice;
    std::vector<std::pair<Kind, Symbol>> stakes;
    std::map<int, int> houseChips; // value -> house chips spawned
};

class TienHouseChipsTest : public ::testing::TestWithParam<HouseCase> {};

TEST_P(TienHouseChipsTest, EachStakeBringsItsOwnValueTimesTheCount) {
    const HouseCase& c = GetParam();
    TableRig rig;
    rig.start();
    const double paid = playTurn(rig, c.dice, c.stakes);
    rig.run();
    std::map<int, int> spawned;
    for (const Tien* t : chips(rig))
        if (t->vitri == Tien::kHouse)
            ++spawned[chipValue(rig, t->image)];
    EXPECT_EQ(spawned, c.houseChips);
    Ledger ledger;
    follow(rig, ledger, 300);
    EXPECT_FALSE(rig.world().exists(Kind::tien));
    EXPECT_EQ(ledger.playerValue(), paid);
}

const Symbol bau = Symbol::bau, cua = Symbol::cua, tom = Symbol::tom, ca = Symbol::ca,
             nai = Symbol::nai, ga = Symbol::ga;

INSTANTIATE_TEST_SUITE_P(
    Tien, TienHouseChipsTest,
    ::testing::Values(HouseCase{"ThreeOfAKind", {bau, bau, bau}, {{Kind::chip2k, bau}}, {{2, 3}}},
                      HouseCase{"MixedValuesOnOneSquare",
                                {bau, bau, bau},
                                {{Kind::chip1k, bau}, {Kind::chip10k, bau}},
                                {{1, 3}, {10, 3}}},
                      HouseCase{"WinsAndLossesOnSeveralSquares",
                                {ga, nai, ga},
                                {{Kind::chip20k, ga}, {Kind::chip50k, nai}, {Kind::chip200k, tom}},
                                {{20, 2}, {50, 1}}},
                      HouseCase{"NoStake", {ca, ca, cua}, {}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// Random turns through the real outcome generator: whatever is staked and whatever shows, the
// chips that reach the player carry exactly what the open press paid, and every chip ends at
// one of the two spots within a bounded time.
TEST(TienTest, EveryTurnPaysThroughTheChipsAndClearsTheTable) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        TableRig rig(seed);
        rig.start();
        std::mt19937 pick(static_cast<std::uint32_t>(seed));
        for (int turn = 0; turn < 3; ++turn) {
            ASSERT_GT(shakeAndLand(rig), 0) << "seed " << seed << " turn " << turn;
            const int stakes = static_cast<int>(pick() % 12);
            for (int i = 0; i < stakes; ++i)
                stake(rig, chipKind(static_cast<int>(pick() % kChipCount)),
                      kSymbols[pick() % kSymbolCount]);
            rig.run(Mosoc::kLockFrames);
            const double before = rig.state().diemluu;
            rig.press(Kind::mosoc);
            rig.run();
            const double paid = rig.state().diemluu - before;
            Ledger ledger;
            const int frames = follow(rig, ledger, 400);
            ASSERT_FALSE(rig.world().exists(Kind::tien))
                << "seed " << seed << " turn " << turn << ": chips left after " << frames;
            EXPECT_EQ(ledger.playerValue(), paid) << "seed " << seed << " turn " << turn;
            EXPECT_EQ(rig.state().bay, PerSymbol{}) << "seed " << seed << " turn " << turn;
            rig.run();
        }
    }
}

} // namespace
} // namespace six::test
