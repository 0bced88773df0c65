// The table layout keeps every condition the rules of the table rely on.
#include "common/Layout.h"

#include "common/Symbol.h"
#include "runtime/ImageManifest.h"
#include "support/TableFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace six {
namespace {

// Loads the layout and the image manifest from the assets folder afresh for each test and checks
// order and geometry against them. The helpers turn a kind into a position or a collision shape,
// and the tests compare these in pixels. Moving an entity, rescaling it or swapping its image can
// therefore fail a test here without any code change.
struct LayoutTest : ::testing::Test {
    Layout layout = Layout::load(test::assetsDir());
    ImageManifest images = ImageManifest::load(test::assetsDir());

    Vec2 at(Kind k) const {
        const auto& p = layout.of(k);
        return {p.x, p.y};
    }
    // Relies on the image having the same name as the kind; a placement without a scale counts as
    // 1.
    Shape shapeOf(Kind k) const {
        const auto& p = layout.of(k);
        return images.shapeAt(images.require(kindName(k)), {p.x, p.y}, p.scale.value_or(1));
    }
    // Takes the smallest radius over the chip images, the hardest case where a test demands an
    // overlap.
    double chipRadius() const {
        double r = 1e9;
        for (int c = 0; c < kChipCount; ++c)
            r = std::min(r, images.info(images.require(chipImageName(c))).radius);
        return r;
    }
};

TEST_F(LayoutTest, PlacesEveryKindOnceWithTheControllerFirstAndTheBowlAfterIt) {
    // Indexing gives 0 for a kind the layout lacks, so missing and doubled kinds both show up as
    // wrong counts.
    std::map<Kind, int> placed;
    for (const auto& p : layout.entities)
        ++placed[p.kind];
    for (int k = 0; k < static_cast<int>(Kind::count); ++k) {
        const auto kind = static_cast<Kind>(k);
        // Kinds from staketotals up to count are expected to be absent, so the place of a new
        // enumerator decides what this test asks of it.
        const bool spawnedInPlay = kind == Kind::tien || kind == Kind::xocroidat ||
                                   kind == Kind::nhandedat || kind >= Kind::staketotals;
        EXPECT_EQ(placed[kind], spawnedInPlay ? 0 : 1) << kindName(kind);
    }
    ASSERT_GE(layout.entities.size(), 2u);
    EXPECT_EQ(layout.entities[0].kind, Kind::toado);
    EXPECT_EQ(layout.entities[1].kind, Kind::diabay);
    EXPECT_EQ(layout.width, 540);
    EXPECT_EQ(layout.height, 960);
}

TEST_F(LayoutTest, AnchorsComeBeforeTheEntitiesThatReadThemAtCreation) {
    // A kind that is not placed gets size(), past all real positions, so a missing anchor fails
    // the comparison.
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
    // The limit is in squared pixels: the two must be more than 50 px apart.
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
        // Half the diagonal is how far a corner reaches from the middle of the face at any angle.
        // A 60 by 80 face gives 50; with r = 148.5 at width 540, the plate's radius would have to
        // be at least 198.5.
        dieHalfDiagonal = std::max(dieHalfDiagonal, std::hypot(face.width, face.height) / 2);
    }
    EXPECT_LE(r + dieHalfDiagonal, plate.radius);
}

TEST_F(LayoutTest, TheShakeFirstNoticeIsOnScreen) {
    const auto& n = images.info(images.require("xocroidat"));
    // Position minus origin gives the image's left and top edges; adding its size gives the right
    // and bottom ones.
    EXPECT_GE(266 - n.origin.x, 0);
    EXPECT_GE(618 - n.origin.y, 0);
    EXPECT_LE(266 - n.origin.x + n.width, layout.width);
    EXPECT_LE(618 - n.origin.y + n.height, layout.height);
}

TEST_F(LayoutTest, StakePathsMissTheHouseSpotAndReachEverySquareInTenFrames) {
    const Vec2 player = at(Kind::vitri2);
    const Shape house = shapeOf(Kind::vitri1);
    for (Symbol s : kSymbols) {
        const Vec2 sq = at(squareKind(s));
        const double len = std::sqrt(squaredDistance(player, sq));
        // Allows a path of up to 650 px, as (650 - 50) / 60 is exactly 10.
        EXPECT_LE((len - 50) / 60, 10) << kindName(squareKind(s));
        // Walk the straight path in 1 px steps; a chip anywhere on it must miss the house.
        for (double d = 0; d <= len; d += 1) {
            Shape chip;
            chip.type = Shape::Type::Circle;
            chip.radius = chipRadius();
            chip.centre = {player.x + (sq.x - player.x) * d / len,
                           player.y + (sq.y - player.y) * d / len};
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
        // With R = 20 and r = 11 the chord is 62 px and passes; a chord of exactly 60 fails.
        EXPECT_GT(2 * (s.radius + chipRadius()), 60) << kindName(spot);
    }
}

TEST_F(LayoutTest, EveryChipRestingNearASquareOverlapsIt) {
    for (Symbol s : kSymbols) {
        const Shape square = shapeOf(squareKind(s));
        const Vec2 c = at(squareKind(s));
        // Tries a grid of 17 by 17 offsets, whose corners lie about 113 px from the square's
        // position.
        for (int dx = -80; dx <= 80; dx += 10)
            for (int dy = -80; dy <= 80; dy += 10) {
                Shape chip;
                chip.type = Shape::Type::Circle;
                chip.radius = chipRadius();
                chip.centre = {c.x + dx, c.y + dy};
                EXPECT_TRUE(chip.overlaps(square)) << kindName(squareKind(s)) << dx << "," << dy;
            }
    }
}

TEST_F(LayoutTest, NoOrbiterSitsOnItsCentre) {
    // Squared again: more than 1 px apart, since at distance 0 there is no direction from the
    // centre to start from.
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
