// The table layout keeps every condition the rules of the table rely on, and every one that lets
// a player see what the rules do: a chip at rest lies on its own square and on nothing else.
#include "common/Layout.h"

#include "common/Symbol.h"
#include "runtime/ImageManifest.h"
#include "support/TableFixture.h"
#include "turn/mosoc.h"
#include "turn/tien.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace six {
namespace {

struct LayoutTest : ::testing::Test {
    Layout layout = Layout::load(test::assetsDir());
    ImageManifest images = ImageManifest::load(test::assetsDir());

    Vec2 at(Kind k) const {
        const auto& p = layout.of(k);
        return {p.x, p.y};
    }
    // The image an entity of a kind shows when placed: a chip button shows its chip.
    ImageId imageOf(Kind k) const {
        for (int c = 0; c < kChipCount; ++c)
            if (k == chipKind(c))
                return images.require(chipImageName(c));
        return images.require(kindName(k));
    }
    Shape shapeOf(Kind k) const {
        const auto& p = layout.of(k);
        return images.shapeAt(imageOf(k), {p.x, p.y}, p.scale.value_or(1));
    }
    // The drawn rectangle of an entity's image (unrotated, at its scale).
    Shape drawnOf(Kind k) const {
        const auto& p = layout.of(k);
        const auto& im = images.info(imageOf(k));
        const double s = p.scale.value_or(1);
        Shape r;
        r.type = Shape::Type::Rect;
        r.centre = {p.x + (im.width / 2 - im.origin.x) * s,
                    p.y + (im.height / 2 - im.origin.y) * s};
        r.halfW = im.width / 2 * s;
        r.halfH = im.height / 2 * s;
        return r;
    }
    // Every chip image is round; the smallest overlap circle and the largest drawn one.
    double chipRadius() const {
        double r = 1e9;
        for (int c = 0; c < kChipCount; ++c)
            r = std::min(r, images.info(images.require(chipImageName(c))).radius);
        return r;
    }
    double chipDrawnRadius() const {
        double r = 0;
        for (int c = 0; c < kChipCount; ++c) {
            const auto& im = images.info(images.require(chipImageName(c)));
            r = std::max({r, im.width / 2, im.height / 2});
        }
        return r;
    }
    Shape chipAt(Vec2 p) const {
        Shape chip;
        chip.type = Shape::Type::Circle;
        chip.radius = chipRadius();
        chip.centre = p;
        return chip;
    }
    // What a chip at rest on a square must keep clear of: the other squares, every button, the
    // two spots.
    std::vector<Kind> keepClearOf(Kind own) const {
        std::vector<Kind> out;
        for (Symbol s : kSymbols)
            if (squareKind(s) != own)
                out.push_back(squareKind(s));
        for (int c = 0; c < kChipCount; ++c)
            out.push_back(chipKind(c));
        for (Kind k : {Kind::mosoc, Kind::amthanh, Kind::vitri1, Kind::vitri2})
            out.push_back(k);
        return out;
    }
    // A chip at rest at p: on its own square, clear of everything else, wholly on the table.
    void expectRestsClearly(Kind own, Vec2 p, const char* what) const {
        const Shape chip = chipAt(p);
        EXPECT_TRUE(chip.overlaps(shapeOf(own)))
            << what << " off " << kindName(own) << " at " << p.x << "," << p.y;
        for (Kind other : keepClearOf(own))
            EXPECT_FALSE(chip.overlaps(shapeOf(other)))
                << what << " on " << kindName(own) << " at " << p.x << "," << p.y << " overlaps "
                << kindName(other);
        const double r = chipDrawnRadius();
        EXPECT_TRUE(p.x - r >= 0 && p.x + r <= layout.width && p.y - r >= 0 &&
                    p.y + r <= layout.height)
            << what << " on " << kindName(own) << " at " << p.x << "," << p.y << " hangs off";
    }
};

TEST_F(LayoutTest, PlacesEveryKindOnceWithTheControllerFirstAndTheBowlAfterIt) {
    std::map<Kind, int> placed;
    for (const auto& p : layout.entities)
        ++placed[p.kind];
    for (int k = 0; k < static_cast<int>(Kind::count); ++k) {
        const auto kind = static_cast<Kind>(k);
        // Of our own kinds the layout places the strip of results and the controls of the table.
        const bool placedOfOurs = kind == Kind::History || kind == Kind::RebetButton ||
                                  kind == Kind::DoubleButton || kind == Kind::RulesButton ||
                                  kind == Kind::Paytable;
        const bool spawnedInPlay = kind == Kind::tien || kind == Kind::xocroidat ||
                                   kind == Kind::nhandedat ||
                                   (kind >= Kind::StakeTotals && !placedOfOurs);
        EXPECT_EQ(placed[kind], spawnedInPlay ? 0 : 1) << kindName(kind);
    }
    ASSERT_GE(layout.entities.size(), 2u);
    EXPECT_EQ(layout.entities[0].kind, Kind::toado);
    EXPECT_EQ(layout.entities[1].kind, Kind::diabay);
}

TEST_F(LayoutTest, TheTableIsAPortraitPhoneScreen) {
    // Today's phones are 19.5:9 to 20:9 upright; the table fills one and letterboxes elsewhere.
    EXPECT_GE(layout.height / layout.width, 19.5 / 9);
    EXPECT_LE(layout.height / layout.width, 20.0 / 9);
}

TEST_F(LayoutTest, AnchorsComeBeforeTheEntitiesThatReadThemAtCreation) {
    auto order = [&](Kind k) {
        for (size_t i = 0; i < layout.entities.size(); ++i)
            if (layout.entities[i].kind == k)
                return i;
        return layout.entities.size();
    };
    for (Kind die : {Kind::x1, Kind::x2, Kind::x3})
        EXPECT_LT(order(Kind::diaduoi), order(die));
    for (Kind fig : {Kind::con1, Kind::con2, Kind::con3})
        EXPECT_LT(order(Kind::luachay), order(fig));
    EXPECT_LT(order(Kind::tamquay), order(Kind::quay));
    EXPECT_LT(order(Kind::quay), order(Kind::hieuung));
}

TEST_F(LayoutTest, BowlHomeAndPlateDifferInBothCoordinatesAndLieApart) {
    const Vec2 home = at(Kind::diabay), plate = at(Kind::diaduoi);
    EXPECT_NE(home.x, plate.x);
    EXPECT_NE(home.y, plate.y);
    EXPECT_GT(squaredDistance(home, plate), 2500);
    // The bowl is drawn over the dice, which take their faces under it.
    EXPECT_LT(layout.of(Kind::diabay).depth.value_or(0), layout.of(Kind::x1).depth.value_or(0));
}

TEST_F(LayoutTest, TheDiceCircleLiesOnThePlate) {
    const double r = 0.275 * layout.width;
    const auto plate = images.info(images.require("diaduoi"));
    double dieHalfDiagonal = 0;
    for (Symbol s : kSymbols) {
        const auto& face = images.info(images.require("die_" + std::string(symbolWord(s))));
        dieHalfDiagonal = std::max(dieHalfDiagonal, std::hypot(face.width, face.height) / 2);
    }
    EXPECT_LE(r + dieHalfDiagonal, plate.radius);
}

TEST_F(LayoutTest, ADieFaceRotatedAnyWayLiesInsideTheShapeTheDiceOverlapOn) {
    // The dice part until their overlap shapes are clear of each other; a face that stays
    // inside its shape at every angle then never overlaps another face on screen.
    for (Symbol s : kSymbols) {
        const auto& face = images.info(images.require("die_" + std::string(symbolWord(s))));
        SCOPED_TRACE(face.name);
        ASSERT_NE(face.shape, Shape::Type::None);
        // The region is centred on the image, which turns about its origin.
        EXPECT_EQ(face.origin.x, face.width / 2);
        EXPECT_EQ(face.origin.y, face.height / 2);
        const double halfDiagonal = std::hypot(face.width, face.height) / 2;
        if (face.shape == Shape::Type::Rect)
            EXPECT_LE(halfDiagonal, std::min(face.shapeW, face.shapeH) / 2);
        else
            EXPECT_LE(halfDiagonal, face.radius);
    }
}

TEST_F(LayoutTest, TheShakeFirstNoticeIsOnScreenAndClearOfTheShakeButton) {
    const auto& n = images.info(images.require("xocroidat"));
    const Vec2 spot = Mosoc::kNoticeSpot;
    const double left = spot.x - n.origin.x, top = spot.y - n.origin.y;
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(left + n.width, layout.width);
    EXPECT_LE(top + n.height, layout.height);
    Shape notice;
    notice.type = Shape::Type::Rect;
    notice.centre = {left + n.width / 2, top + n.height / 2};
    notice.halfW = n.width / 2;
    notice.halfH = n.height / 2;
    EXPECT_FALSE(notice.overlaps(drawnOf(Kind::mosoc)));
}

TEST_F(LayoutTest, StakePathsMissTheHouseSpotAndReachEverySquareInTenFrames) {
    const Vec2 player = at(Kind::vitri2);
    const Shape house = shapeOf(Kind::vitri1);
    for (Symbol s : kSymbols) {
        const Vec2 sq = at(squareKind(s));
        const double len = std::sqrt(squaredDistance(player, sq));
        EXPECT_LE((len - 50) / Tien::kStakeSpeed, 10) << kindName(squareKind(s));
        // Walk the straight path in 1 px steps; a chip anywhere on it must miss the house.
        for (double d = 0; d <= len; d += 1) {
            const Shape chip = chipAt(
                {player.x + (sq.x - player.x) * d / len, player.y + (sq.y - player.y) * d / len});
            ASSERT_FALSE(chip.overlaps(house)) << kindName(squareKind(s)) << " at " << d;
        }
    }
}

TEST_F(LayoutTest, SpotsAreLargeEnoughForAFastChipToOverlapThem) {
    // A chip heading for a spot's centre overlaps it along a chord of 2 (R + r); at 60 px a
    // frame it must land inside that chord at least once.
    for (Kind spot : {Kind::vitri1, Kind::vitri2}) {
        const Shape s = shapeOf(spot);
        ASSERT_EQ(s.type, Shape::Type::Circle) << kindName(spot);
        EXPECT_GT(2 * (s.radius + chipRadius()), Tien::kLossSpeed) << kindName(spot);
    }
}

TEST_F(LayoutTest, EveryStakeRestsOnItsOwnSquareAndOnNothingElse) {
    // A stake comes to rest on a whole-pixel point up to 80 px from its square's position on
    // each axis: every one of those points is walked.
    const int r = Tien::kStakeScatter;
    for (Symbol s : kSymbols) {
        const Kind sq = squareKind(s);
        const Vec2 c = at(sq);
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy) {
                expectRestsClearly(sq, {c.x + dx, c.y + dy}, "a stake");
                if (HasFailure())
                    return;
            }
    }
}

TEST_F(LayoutTest, EveryHouseChipStopsOnItsOwnSquareAndOnNothingElse) {
    // A house chip stops where it first comes within 50 px of its square's position: anywhere
    // in that disc, walked in half pixels and round its rim.
    const double r = std::sqrt(Tien::kArrivalSquared);
    for (Symbol s : kSymbols) {
        const Kind sq = squareKind(s);
        const Vec2 c = at(sq);
        for (double dx = -r; dx <= r; dx += 0.5)
            for (double dy = -r; dy <= r; dy += 0.5)
                if (dx * dx + dy * dy < Tien::kArrivalSquared)
                    expectRestsClearly(sq, {c.x + dx, c.y + dy}, "a house chip");
        for (int a = 0; a < 720; ++a) {
            const double t = degToRad(a * 0.5);
            expectRestsClearly(sq, {c.x + (r - 1e-9) * std::cos(t), c.y + (r - 1e-9) * std::sin(t)},
                               "a house chip");
        }
        if (HasFailure())
            return;
    }
}

TEST_F(LayoutTest, HouseChipsStayInSightOnTheirSquareBeforeTheyLeaveForThePlayer) {
    // A house chip starts on a whole-pixel point up to 100 px from the house spot on each axis
    // and flies straight to its square at 30 px a frame. Where it first comes within 50 px it
    // stops and turns for the player spot at 20 px a frame. It must be drawn on its square where
    // it stops and in the three frames after it turns, and reach the player spot no sooner.
    const Vec2 house = at(Kind::vitri1), player = at(Kind::vitri2);
    const Shape playerSpot = shapeOf(Kind::vitri2);
    const int scatter = Tien::kHouseScatter;
    for (Symbol s : kSymbols) {
        const Kind sq = squareKind(s);
        const Vec2 c = at(sq);
        const Shape tile = drawnOf(sq);
        int worst = 1000;
        for (int qx = -scatter; qx <= scatter; ++qx)
            for (int qy = -scatter; qy <= scatter; ++qy) {
                Vec2 p{std::round(house.x) + qx, std::round(house.y) + qy};
                const double len = std::sqrt(squaredDistance(p, c));
                const Vec2 v{(c.x - p.x) / len, (c.y - p.y) / len};
                while (squaredDistance(p, c) >= Tien::kArrivalSquared)
                    p = {p.x + v.x * Tien::kHouseSpeed, p.y + v.y * Tien::kHouseSpeed};
                const double away = std::sqrt(squaredDistance(p, player));
                const Vec2 u{(player.x - p.x) / away, (player.y - p.y) / away};
                int frames = 0;
                for (Vec2 q = p; tile.contains(q) && !chipAt(q).overlaps(playerSpot);
                     q = {q.x + u.x * Tien::kReturnSpeed, q.y + u.y * Tien::kReturnSpeed})
                    ++frames;
                worst = std::min(worst, frames);
            }
        EXPECT_GE(worst, 4) << kindName(sq);
    }
}

TEST_F(LayoutTest, ChipsAreDrawnOverTheTableAndUnderTheHudInAnyRealisticRun) {
    // A chip's depth is its default less the number of chips made before it in the run; the HUD
    // stays in front of the hundred millionth, and every other placed entity behind the first.
    const double hundredMillionth = Tien::kDefaultDepth - 1e8;
    for (Kind hud : {Kind::ve2, Kind::veSN, Kind::amthanh})
        EXPECT_LT(layout.of(hud).depth.value_or(0), hundredMillionth) << kindName(hud);
    for (const auto& p : layout.entities) {
        const bool hud = p.kind == Kind::ve2 || p.kind == Kind::veSN || p.kind == Kind::amthanh;
        if (!hud && p.depth) {
            EXPECT_GT(*p.depth, Tien::kDefaultDepth) << kindName(p.kind);
        }
    }
}

TEST_F(LayoutTest, NoOrbiterSitsOnItsCentre) {
    for (Kind fig : {Kind::con1, Kind::con2, Kind::con3})
        EXPECT_GT(squaredDistance(at(fig), at(Kind::luachay)), 1) << kindName(fig);
    EXPECT_GT(squaredDistance(at(Kind::quay), at(Kind::tamquay)), 1);
}

TEST_F(LayoutTest, EveryImageFileOfTheManifestExists) {
    for (size_t i = 0; i < images.size(); ++i)
        for (const auto& f : images.info(static_cast<ImageId>(i)).files)
            EXPECT_TRUE(std::filesystem::exists(test::assetsDir() / "images" / f)) << f;
}

} // namespace
} // namespace six
