// The carousel and the orbiter: the start angle, the ellipse run clockwise, the scale and depth
// rules, and the figures that show the result only while the carousel is released.
#include "presentation/Orbiter.h"

#include "presentation/Die.h"
#include "support/TableFixture.h"
#include "turn/mosoc.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace six {
namespace {

// Checks the figures that circle a centre, both in what they show and in how they move. The
// fixture tests set the dice flags or press the button, run frames and compare image names: the
// figures copy the flags while dungquay is 1 and keep their old image while it is 0. The other
// tests spawn orbiters at chosen offsets, or follow those on the table, and compare position,
// scale and depth with the ellipse worked out from the distance to the centre.
struct OrbiterCarouselTest : ::testing::Test {
    OrbiterCarouselTest() { rig.start(); }
    std::string imageOf(Kind k) { return rig.images.name(rig.table().the(k).image); }
    void showResult(Symbol one, Symbol two, Symbol three) {
        GameState& s = rig.state();
        // Without this reset an earlier symbol would stay flagged beside the new one, and the
        // image would depend on precedence.
        s.flags = {};
        s.flag(0, one) = 1;
        s.flag(1, two) = 1;
        s.flag(2, three) = 1;
    }
    test::TableRig rig;
};

TEST_F(OrbiterCarouselTest, KeepsThePreviousResultWhileTheDiceAlreadyShowTheNewOne) {
    showResult(Symbol::bau, Symbol::cua, Symbol::tom);
    rig.run(1);
    EXPECT_EQ(imageOf(Kind::con1), "spin_bau");
    EXPECT_EQ(imageOf(Kind::con2), "spin_cua");
    EXPECT_EQ(imageOf(Kind::con3), "spin_tom");

    // From the shake press to the open press the figures are not touched.
    rig.state().dungquay = 0;
    // The flags change while dungquay is 0, so after the frames below the dice and the figures
    // must disagree.
    showResult(Symbol::ga, Symbol::nai, Symbol::ca);
    rig.run(5);
    EXPECT_EQ(imageOf(Kind::x1), "die_ga");
    EXPECT_EQ(imageOf(Kind::x2), "die_nai");
    EXPECT_EQ(imageOf(Kind::x3), "die_ca");
    EXPECT_EQ(imageOf(Kind::con1), "spin_bau");
    EXPECT_EQ(imageOf(Kind::con2), "spin_cua");
    EXPECT_EQ(imageOf(Kind::con3), "spin_tom");

    // Releasing the carousel is enough: the flags set earlier are picked up in the next frame
    // without being set again.
    rig.state().dungquay = 1;
    rig.run(1);
    EXPECT_EQ(imageOf(Kind::con1), "spin_ga");
    EXPECT_EQ(imageOf(Kind::con2), "spin_nai");
    EXPECT_EQ(imageOf(Kind::con3), "spin_ca");

    // A die whose flags are all 0 leaves its figure as it was.
    for (Symbol s : kSymbols)
        rig.state().flag(1, s) = 0;
    rig.run(1);
    EXPECT_EQ(imageOf(Kind::con2), "spin_nai");
}

TEST_F(OrbiterCarouselTest, ThroughWholeTurnsTheFiguresShowAResultOnlyOnceTheBowlIsLifted) {
    auto& button = rig.table().the<Mosoc>(Kind::mosoc);
    // Steps one frame at a time and stops at the first frame where the condition holds, with a
    // limit of 100 so that a stuck turn fails instead of hanging.
    auto runUntil = [&](auto done) {
        for (int i = 0; i < 100 && !done(); ++i)
            rig.run(1);
        ASSERT_TRUE(done());
    };
    // Dereferences shownSymbol, so the die must have a flagged symbol when this is called.
    auto spinOf = [&](int die) {
        return "spin_" + std::string(symbolWord(*shownSymbol(rig.state(), die)));
    };
    auto faceOf = [&](int die) {
        return "die_" + std::string(symbolWord(*shownSymbol(rig.state(), die)));
    };
    const std::array<Kind, 3> figures = {Kind::con1, Kind::con2, Kind::con3};
    const std::array<Kind, 3> dice = {Kind::x1, Kind::x2, Kind::x3};
    rig.run(1);
    int changed = 0;
    for (int turn = 0; turn < 6; ++turn) {
        std::array<std::string, 3> before;
        // Records the images before the shake press, as the figures must still show them once the
        // new dice are in.
        for (int d = 0; d < 3; ++d)
            before[d] = imageOf(figures[d]);
        rig.press(Kind::mosoc);
        runUntil([&] { return button.opens(); }); // the arrival work has run
        rig.run(1);                               // the dice act one frame later
        for (int d = 0; d < 3; ++d) {
            EXPECT_EQ(imageOf(dice[d]), faceOf(d));
            EXPECT_EQ(imageOf(figures[d]), before[d]) << "turn " << turn;
            // Counts figures whose old image differs from the new result. If each turn repeated
            // the last symbols, the checks for kept images would pass without proving anything,
            // hence the final check that this is above 0.
            changed += imageOf(figures[d]) != spinOf(d);
        }
        EXPECT_EQ(rig.table().the(Kind::x2).angle, rig.table().the(Kind::x1).angle);
        EXPECT_EQ(rig.table().the(Kind::x3).angle, rig.table().the(Kind::x1).angle);
        rig.run(10);
        rig.press(Kind::mosoc);
        // One frame after the open press is all the figures get to take over the new result.
        rig.run(1);
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(imageOf(figures[d]), spinOf(d)) << "turn " << turn;
        // The next pass begins with a shake press, so the button has to be back in its shaking
        // state first.
        runUntil([&] { return button.shakes(); }); // the bowl is home
    }
    EXPECT_GT(changed, 0) << "some turn brought a new symbol to the carousel";
}

// H is the expected start angle, the arc cosine of dx over the distance; bOverD is the ratio of
// the vertical to the horizontal half-axis.
struct StartCase {
    Kind kind;
    double dx, dy; // placed position relative to the centre
    double H;
    double bOverD;
};

class OrbiterStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(OrbiterStartTest, TakesItsEllipseAndStartAngleFromWhereItIsPlaced) {
    const StartCase& c = GetParam();
    test::TableRig rig;
    rig.start();
    // quay circles tamquay, while the con figures circle luachay; the offsets of a case only make
    // sense from the right centre.
    const Kind centreKind = c.kind == Kind::quay ? Kind::tamquay : Kind::luachay;
    const Vec2 centre = rig.table().the(centreKind).pos();
    // Spawning is what sets up the ellipse, so the fields are checked without running a frame. For
    // an offset of (60, 80) the distance is 100, which gives half-axes of 100 and 25 and squares
    // of 10000 and 625.
    auto& o = static_cast<Orbiter&>(rig.table().spawn(c.kind, centre.x + c.dx, centre.y + c.dy));
    const double d = std::hypot(c.dx, c.dy);
    EXPECT_DOUBLE_EQ(o.khoangcach2vat, d);
    EXPECT_DOUBLE_EQ(o.biendox, d);
    EXPECT_DOUBLE_EQ(o.biendoy, d * c.bOverD);
    EXPECT_DOUBLE_EQ(o.biendox2, d * d);
    EXPECT_DOUBLE_EQ(o.biendoy2, d * c.bOverD * d * c.bOverD);
    EXPECT_NEAR(o.bienH, c.H, 1e-12);
    EXPECT_EQ(o.bientt, 0);
}

// The arc cosine ignores the sign of dy: the offset (0, -90) lies above the centre and still gives
// pi / 2.
INSTANTIATE_TEST_SUITE_P(Cases, OrbiterStartTest,
                         ::testing::Values(StartCase{Kind::con2, 100, 0, 0, 0.25},
                                           StartCase{Kind::con3, -100, 0, kPi, 0.25},
                                           StartCase{Kind::con2, 60, 80, std::acos(0.6), 0.25},
                                           StartCase{Kind::quay, 0, -90, kPi / 2, 1.0 / 3},
                                           StartCase{Kind::quay, -60, 80, std::acos(-0.6),
                                                     1.0 / 3}));

TEST(OrbiterCon1Test, StartsNearTheTopApexAtItsOwnScaleAndGrowsOnItsWayToTheRightApex) {
    test::TableRig rig;
    rig.start();
    const Vec2 c = rig.table().the(Kind::luachay).pos();
    auto& o = static_cast<Orbiter&>(rig.table().spawn(Kind::con1, c.x + 120, c.y));
    // 4.7 is just below 3 pi / 2 (about 4.712), where the sine is almost -1. With y growing
    // downward that is the top, about 1.5 to the left of the centre for a half-axis of 120.
    EXPECT_EQ(o.bientt, 4.7);
    EXPECT_EQ(o.scale, 1.48);
    EXPECT_NEAR(o.x, c.x, 2);      // just short of the top apex
    EXPECT_NEAR(o.y, c.y - 30, 1); // b = 120 / 4
    double lastX = o.x;
    // Fifteen steps of 0.1 bring bientt from 4.7 to 6.2, just short of 2 pi, so x ends within 1 of
    // the right apex. The scale has then grown by 15 * 0.05 to 2.23.
    for (int frame = 1; frame <= 15; ++frame) {
        rig.run(1);
        EXPECT_GT(o.x, lastX);
        EXPECT_NEAR(o.scale, 1.48 + 0.05 * frame, 1e-9) << "frame " << frame;
        lastX = o.x;
    }
    EXPECT_NEAR(o.x, c.x + 120, 1); // at the right apex
}

class OrbiterRevolutionTest : public ::testing::TestWithParam<Kind> {};

TEST_P(OrbiterRevolutionTest, RunsClockwiseLargestAtTheBottomAndDrawnBehindTheCentreAbove) {
    test::TableRig rig;
    rig.start();
    const Kind kind = GetParam();
    auto& o = rig.table().the<Orbiter>(kind);
    const Entity& centre = rig.table().the(o.centreKind());
    rig.run(1);
    double lastAngle = std::atan2(o.y - centre.y, o.x - centre.x);
    double turned = 0, lastTt = o.bientt;
    double maxScale = o.scale, minScale = o.scale;
    Vec2 atMax = o.pos(), atMin = o.pos();
    // 63 steps of 0.1 make 6.3, slightly more than 2 pi, so the loop covers one whole revolution
    // and meets both the largest and the smallest scale.
    for (int frame = 0; frame < 63; ++frame) {
        rig.run(1);
        EXPECT_NEAR(o.bientt - lastTt, 0.1, 1e-9);
        lastTt = o.bientt;
        const double ex = (o.x - centre.x) / o.biendox, ey = (o.y - centre.y) / o.biendoy;
        // Dividing by the half-axes turns the ellipse into a unit circle, so the squares must add
        // up to 1 wherever the orbiter is.
        EXPECT_NEAR(ex * ex + ey * ey, 1, 1e-9) << "on its ellipse";
        // Angles grow with y downward: clockwise on the screen.
        const double angle = std::atan2(o.y - centre.y, o.x - centre.x);
        // atan2 jumps from pi to -pi on the left side. The remainder removes that jump: from 3.1
        // to -3.1 the raw difference is -6.2, and the step becomes about +0.083.
        const double step = std::remainder(angle - lastAngle, 2 * kPi);
        EXPECT_GT(step, 0);
        turned += step;
        lastAngle = angle;
        if (o.y < centre.y) {
            // A greater depth is drawn further back, so the orbiter passes behind its centre on
            // the upper half and in front of it on the lower half.
            EXPECT_EQ(o.depth, centre.depth + 1);
        } else if (o.y > centre.y) {
            EXPECT_EQ(o.depth, centre.depth - 1);
        }
        if (o.scale > maxScale) {
            maxScale = o.scale;
            atMax = o.pos();
        }
        if (o.scale < minScale) {
            minScale = o.scale;
            atMin = o.pos();
        }
    }
    EXPECT_GT(turned, 2 * kPi - 0.5);
    // Half a revolution takes about 31.4 frames, and at 0.05 a frame the scale changes by about
    // 1.57. The tolerance allows for the apexes falling between two frames.
    EXPECT_NEAR(maxScale - minScale, 1.57, 0.06);
    EXPECT_NEAR(atMax.x, centre.x, 0.2 * o.biendox);
    EXPECT_GT(atMax.y, centre.y);
    EXPECT_NEAR(atMin.x, centre.x, 0.2 * o.biendox);
    EXPECT_LT(atMin.y, centre.y);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OrbiterRevolutionTest, ::testing::Values(Kind::con2, Kind::quay),
                         [](const auto& kindCase) {
                             // gtest puts this text into the test name, so it must be unique for
                             // each kind and hold only letters, digits or underscores.
                             return std::string(kindName(kindCase.param));
                         });

} // namespace
} // namespace six
