// The dice: the throw of a turn, the overlap jumps and the faces that follow the flags.
#include "presentation/Die.h"

#include "support/TableFixture.h"

#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace six {
namespace {

// Runs table frames and checks where the dice land, which angle they share and which face they
// show. The fixture flags bau on each die and runs one frame, so the images are set before a test
// moves anything. Timer 0 triggers a throw, while overlap jumps and face changes happen in the
// course of a frame. Expected jumps are worked out from the positions before that frame, and one
// test scripts the random draws to fix the landing points.
constexpr std::array<Kind, 3> kDice = {Kind::x1, Kind::x2, Kind::x3};

// Every die shows bau, so each has a face (and an overlap shape) from the first frame on.
void showBauOnEveryDie(GameState& s) {
    // Clearing all flags first leaves bau as the single flag of each die, so no other symbol can
    // win the face.
    s.flags = {};
    for (int die = 0; die < kDiceCount; ++die)
        s.flag(die, Symbol::bau) = 1;
}

struct DieTest : ::testing::Test {
    DieTest() {
        rig.start();
        showBauOnEveryDie(rig.state());
        rig.run(1);
    }
    Die& die(Kind k) { return rig.table().the<Die>(k); }
    Vec2 plate() { return rig.table().the(Kind::diaduoi).pos(); }
    // The throw circle scales with the layout: a width of 1000 would give a radius of 275.
    double radius() const { return 0.275 * rig.layout.width; }

    test::TableRig rig;
};

TEST_F(DieTest, OneFrameAfterTheTimersAllThreeStandAroundThePlateWithOneNewAngle) {
    std::set<double> angles;
    for (int turn = 0; turn < 8; ++turn) {
        std::vector<Vec2> before;
        for (Kind k : kDice) {
            before.push_back(die(k).pos());
            // A count of 1 makes timer 0 go off in the very next frame, and that is what throws
            // the die.
            die(k).setTimer(0, 1);
        }
        rig.run(1);
        const double angle = die(Kind::x1).angle;
        EXPECT_EQ(angle, std::round(angle));
        EXPECT_GE(angle, 0);
        EXPECT_LE(angle, 360);
        angles.insert(angle);
        for (size_t i = 0; i < kDice.size(); ++i) {
            const Die& d = die(kDice[i]);
            EXPECT_EQ(d.angle, angle) << kindName(kDice[i]);
            EXPECT_DOUBLE_EQ(d.bankinh, radius());
            // The distance is bounded, not fixed, because a throw may land inside the circle; the
            // 1e-9 absorbs rounding at the rim.
            EXPECT_LE(std::sqrt(squaredDistance(d.pos(), plate())), radius() + 1e-9);
            EXPECT_TRUE(d.x != before[i].x || d.y != before[i].y) << kindName(kDice[i]);
        }
    }
    EXPECT_GT(angles.size(), 4u) << "each throw draws a new angle";
}

TEST_F(DieTest, OnlyDieOneDrawsTheAngle) {
    // 45 serves as a marker: die 1 gets no timer here, so a draw made by die 2 or die 3 would show
    // up as a changed angle.
    for (Kind k : kDice)
        die(k).angle = 45;
    die(Kind::x2).setTimer(0, 1);
    die(Kind::x3).setTimer(0, 1);
    rig.run(1);
    for (Kind k : kDice)
        EXPECT_EQ(die(k).angle, 45) << kindName(k);
}

TEST_F(DieTest, EveryThrowReseedsAndStaysInsideTheCircle) {
    Die& d = die(Kind::x1);
    for (int i = 0; i < 2000; ++i) {
        // Taken before each throw, so the check proves exactly one reseed per call and not just a
        // growing total.
        const auto reseeds = rig.random().reseedCount();
        d.ngaunhien_hot();
        ASSERT_EQ(rig.random().reseedCount(), reseeds + 1);
        ASSERT_LE(std::sqrt(squaredDistance(d.pos(), plate())), radius() + 1e-9);
        // x follows from t alone, so the second draw of a throw can only affect y. t reaches up to
        // 360 but goes into the cosine as radians, which is about 57 turns and not one.
        ASSERT_NEAR(d.x, plate().x + radius() * std::cos(d.t), 1e-9);
        ASSERT_GE(d.t, 0);
        ASSERT_LT(d.t, 360);
    }
}

TEST_F(DieTest, AnOverlappingDieJumpsUntilClearAndDieOneNeverMoves) {
    const auto& images = rig.images;
    // Builds a die's shape at a given position, so an overlap can be judged where the die stood
    // before the frame even after it has moved.
    auto shapeAt = [&](const Die& d, Vec2 p) { return images.shapeAt(d.image, p, d.scale); };
    // Stacking all three on the plate makes both die 2 and die 3 overlap die 1 in the first frame.
    for (Kind k : kDice)
        die(k).setPos(plate());
    const Vec2 one = plate();
    int jumps = 0;
    bool clear = false;
    for (int frame = 0; frame < 60 && !clear; ++frame) {
        const Vec2 two = die(Kind::x2).pos(), three = die(Kind::x3).pos();
        // Must be worked out before the frame runs, since the frame may move die 2 away.
        const bool twoOnOne = shapeAt(die(Kind::x2), two).overlaps(shapeAt(die(Kind::x1), one));
        rig.run(1);
        EXPECT_EQ(die(Kind::x1).x, one.x);
        EXPECT_EQ(die(Kind::x1).y, one.y);
        const Vec2 twoNow = die(Kind::x2).pos();
        // Comparing the two booleans checks both directions: an overlapping die must move, and a
        // clear one must stay.
        EXPECT_EQ(twoOnOne, twoNow.x != two.x || twoNow.y != two.y) << "frame " << frame;
        // x3 tests x1 first, then x2 where x2 stands after its own jump.
        const bool threeHit =
            shapeAt(die(Kind::x3), three).overlaps(shapeAt(die(Kind::x1), one)) ||
            shapeAt(die(Kind::x3), three).overlaps(shapeAt(die(Kind::x2), twoNow));
        const Vec2 threeNow = die(Kind::x3).pos();
        EXPECT_EQ(threeHit, threeNow.x != three.x || threeNow.y != three.y) << "frame " << frame;
        // Adds 0, 1 or 2 per frame; die 3 counts once even if it jumps twice. The stacked first
        // frame alone supplies the two jumps required at the end.
        jumps += twoOnOne + threeHit;
        clear = !die(Kind::x2).overlaps(die(Kind::x1)) && !die(Kind::x3).overlaps(die(Kind::x1)) &&
                !die(Kind::x3).overlaps(die(Kind::x2));
    }
    EXPECT_TRUE(clear);
    EXPECT_GE(jumps, 2);
}

// A random source whose reals come from a script of unit values while it has any.
class ScriptedRandom final : public Random {
public:
    using Random::Random;
    // Each call uses up one scripted value and scales it by n, so 0.25 with n = 360 returns 90.
    // Once the script is empty, draws come from the seeded base generator again.
    double real(double n) override {
        if (units.empty())
            return Random::real(n);
        const double u = units.front();
        units.pop_front();
        return u * n;
    }
    std::deque<double> units;
};

TEST(DieOverlapTest, DieThreeTestsDieOneThenDieTwoAndCanJumpTwiceInOneFrame) {
    test::TableRig rig;
    ScriptedRandom random(rig.clock, 3);
    rig.useRulesRandom(random);
    Table& table = rig.start();
    showBauOnEveryDie(table.state());
    rig.run();

    const Vec2 p = table.the(Kind::diaduoi).pos();
    const double r = 0.275 * rig.layout.width;
    Die& one = table.the<Die>(Kind::x1);
    Die& two = table.the<Die>(Kind::x2);
    Die& three = table.the<Die>(Kind::x3);
    one.setPos({p.x - r, p.y}); // where t = pi puts a die
    two.setPos({p.x + r, p.y}); // where t = 0 puts a die
    three.setPos(one.pos());    // on die 1 only
    // First jump: t = 0 lands on die 2. Second jump: t = pi/2, u = 1/2 lands on the centre.
    random.units = {0.0, 0.5, (kPi / 2) / 360, 0.5};
    // The script is filled only now, after the start-up frames, so that none of its values is
    // spent before the jumps under test.
    const auto reseeds = random.reseedCount();
    rig.run();

    // Two reseeds mean two jumps, and the emptied script shows that they took four draws, two per
    // jump.
    EXPECT_EQ(random.reseedCount(), reseeds + 2);
    EXPECT_TRUE(random.units.empty());
    EXPECT_NEAR(three.x, p.x, 1e-9);
    EXPECT_NEAR(three.y, p.y, 1e-9);
    EXPECT_EQ(one.x, p.x - r);
    EXPECT_EQ(two.x, p.x + r);
}

struct FaceCase {
    int die;
    std::vector<Symbol> flagged;
    const char* face; // expected image; the die showed die_tom before
};

class DieFaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(DieFaceTest, FollowsItsOwnFlagsWithTheLastMatchWinning) {
    const FaceCase& c = GetParam();
    test::TableRig rig;
    rig.start();
    GameState& s = rig.state();
    s.flags = {};
    for (int d = 0; d < kDiceCount; ++d)
        s.flag(d, Symbol::tom) = 1;
    // This frame puts die_tom on the dice, so a case without flags can show that the old face is
    // kept.
    rig.run(1);
    for (Symbol sym : kSymbols)
        s.flag(c.die, sym) = 0;
    for (Symbol sym : c.flagged)
        s.flag(c.die, sym) = 1;
    rig.run(1);
    const Die& d = rig.table().the<Die>(kDice[static_cast<size_t>(c.die)]);
    EXPECT_EQ(rig.images.name(d.image), c.face);
}

// The cases with two flags pin the precedence: cua with ga shows ga, and bau with nai shows nai.
// The order inside a list has no effect, because all its flags are set before the frame runs.
INSTANTIATE_TEST_SUITE_P(Cases, DieFaceTest,
                         ::testing::Values(FaceCase{0, {Symbol::bau}, "die_bau"},
                                           FaceCase{1, {Symbol::nai}, "die_nai"},
                                           FaceCase{2, {Symbol::ga}, "die_ga"},
                                           FaceCase{1, {Symbol::cua}, "die_cua"},
                                           FaceCase{0, {Symbol::ca}, "die_ca"},
                                           FaceCase{0, {Symbol::cua, Symbol::ga}, "die_ga"},
                                           FaceCase{2, {Symbol::bau, Symbol::nai}, "die_nai"},
                                           FaceCase{1, {}, "die_tom"}, FaceCase{2, {}, "die_tom"}));

} // namespace
} // namespace six
