// Drawing between two logic frames: each image found again by the entity that drew it, placed
// part of the way from the previous frame, jumps drawn where they land, and a frame that draws
// nothing new known as such.
#include "runtime/FrameBlend.h"

#include <gtest/gtest.h>

namespace six {
namespace {

ImageDraw at(std::uint64_t source, double x, double y, double angle = 0) {
    ImageDraw d;
    d.image = 0;
    d.x = x;
    d.y = y;
    d.angle = angle;
    d.source = source;
    return d;
}

struct FrameBlendTest : ::testing::Test {
    FrameBlend blend;
    // One logic frame drawing these images.
    void frame(std::initializer_list<ImageDraw> images) {
        DrawList& list = blend.startFrame();
        list.clear();
        for (const ImageDraw& d : images)
            list.drawImage(d);
        blend.finishFrame();
    }
};

TEST_F(FrameBlendTest, AMovingImageIsDrawnPartOfTheWayFromItsLastPlace) {
    frame({at(1, 0, 0), at(2, 100, 100)});
    frame({at(1, 30, -40, 20), at(2, 100, 100)});
    EXPECT_TRUE(blend.changed());
    EXPECT_TRUE(blend.moving());
    const auto& half = blend.imagesAt(0.5);
    EXPECT_DOUBLE_EQ(half[0].x, 15);
    EXPECT_DOUBLE_EQ(half[0].y, -20);
    EXPECT_DOUBLE_EQ(half[0].angle, 10);
    EXPECT_FALSE(blend.still(0));
    EXPECT_TRUE(blend.still(1));
    EXPECT_DOUBLE_EQ(blend.imagesAt(0)[0].x, 0);
    // At the end of the way exactly the newest frame's drawing.
    EXPECT_EQ(blend.imagesAt(1)[0], blend.newest().images[0]);
}

TEST_F(FrameBlendTest, JumpsAreDrawnWhereTheyLandAndRotationsGoTheShortWay) {
    struct Case {
        const char* what;
        ImageDraw from, to;
        double halfX, halfAngle;
    };
    const Case cases[] = {
        {"the fastest chip glides", at(1, 0, 0), at(1, 60, 0), 30, 0},
        {"the bowl's step jumps", at(1, 0, 0), at(1, 400, 0), 400, 0},
        {"a chip put down at its rest point jumps", at(1, 0, 0), at(1, 50, 40), 50, 0},
        {"a turn across zero goes the short way", at(1, 0, 0, 350), at(1, 0, 0, 10), 0, 360},
        {"a new angle jumps", at(1, 0, 0, 0), at(1, 0, 0, 200), 0, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame({c.from});
        frame({c.to});
        const ImageDraw half = blend.imagesAt(0.5)[0];
        EXPECT_DOUBLE_EQ(half.x, c.halfX);
        EXPECT_DOUBLE_EQ(std::fmod(half.angle + 360, 360), std::fmod(c.halfAngle, 360));
    }
}

TEST_F(FrameBlendTest, ImagesAreFoundByWhoDrewThemWhateverTheirPlaceInTheList) {
    // Entity 2 draws two images; entity 5 is new and goes in front of the others.
    frame({at(1, 0, 0), at(2, 10, 0), at(2, 20, 0), at(3, 30, 0)});
    frame({at(5, 90, 90), at(1, 2, 0), at(2, 12, 0), at(2, 22, 0), at(3, 32, 0)});
    const auto& half = blend.imagesAt(0.5);
    EXPECT_DOUBLE_EQ(half[0].x, 90); // nothing to come from
    EXPECT_EQ(blend.counterpart(0), -1);
    EXPECT_DOUBLE_EQ(half[1].x, 1);
    EXPECT_DOUBLE_EQ(half[2].x, 11);
    EXPECT_DOUBLE_EQ(half[3].x, 21);
    EXPECT_DOUBLE_EQ(half[4].x, 31);
    // An entity gone since the last frame leaves nothing behind.
    frame({at(1, 4, 0), at(3, 34, 0)});
    EXPECT_DOUBLE_EQ(blend.imagesAt(0.5)[1].x, 33);
}

TEST_F(FrameBlendTest, SparksAreFoundAgainByTheirBirthNumber) {
    auto spark = [](std::uint32_t serial, double x) {
        ParticleDraw p;
        p.x = x;
        p.serial = serial;
        return p;
    };
    DrawList& a = blend.startFrame();
    a.clear();
    a.drawParticles({spark(1, 0), spark(2, 10), spark(3, 20)});
    blend.finishFrame();
    // Spark 1 has died; 4 is born; the others moved.
    DrawList& b = blend.startFrame();
    b.clear();
    b.drawParticles({spark(2, 14), spark(3, 26), spark(4, 50)});
    blend.finishFrame();
    const auto& half = blend.particlesAt(0.5);
    ASSERT_EQ(half.size(), 3u);
    EXPECT_DOUBLE_EQ(half[0].x, 12);
    EXPECT_DOUBLE_EQ(half[1].x, 23);
    EXPECT_DOUBLE_EQ(half[2].x, 50);
}

TEST_F(FrameBlendTest, AFrameLikeTheLastIsNotAChange) {
    frame({at(1, 0, 0)});
    EXPECT_TRUE(blend.changed()); // the first frame always is
    frame({at(1, 0, 0)});
    EXPECT_FALSE(blend.changed());
    EXPECT_TRUE(blend.still(0));
    DrawList& list = blend.startFrame();
    list.clear();
    list.drawImage(at(1, 0, 0));
    list.drawText(Font::Points, "1$", {}, 0, 0); // a text is a change too
    blend.finishFrame();
    EXPECT_TRUE(blend.changed());
    EXPECT_FALSE(blend.moving()); // a change, but nothing in between to draw
    EXPECT_TRUE(blend.still(0));
}

} // namespace
} // namespace six
