// The letterbox: the mapping of pointer positions through the bars, and the table's fit on
// phones and wide screens.
#include "runtime/Letterbox.h"

#include "common/Layout.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>
#include <optional>

namespace six {
namespace {

TEST(LetterboxTest, FitsTheTableAndMapsPointsThroughTheBars) {
    struct Case {
        double outW, outH;
        double scale, offX, offY;
        Vec2 output;
        std::optional<Vec2> table;
    };
    const Case cases[] = {
        // exact fit
        {540, 960, 1, 0, 0, {270, 480}, Vec2{270, 480}},
        // a wide window: bars left and right
        {1920, 960, 1, 690, 0, {690, 0}, Vec2{0, 0}},
        {1920, 960, 1, 690, 0, {689, 500}, std::nullopt},
        {1920, 960, 1, 690, 0, {1230, 500}, std::nullopt},
        // a tall high-DPI output: bars above and below
        {1080, 2400, 2, 0, 240, {540, 1200}, Vec2{270, 480}},
        {1080, 2400, 2, 0, 240, {540, 200}, std::nullopt},
        {1080, 2400, 2, 0, 240, {540, 2170}, std::nullopt},
        // shrunk
        {270, 480, 0.5, 0, 0, {135, 240}, Vec2{270, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.outW << "x" << c.outH << " at " << c.output.x << "," << c.output.y);
        const auto box = Letterbox::fit(540, 960, c.outW, c.outH);
        EXPECT_DOUBLE_EQ(box.scale, c.scale);
        EXPECT_DOUBLE_EQ(box.offsetX, c.offX);
        EXPECT_DOUBLE_EQ(box.offsetY, c.offY);
        const auto t = box.toTable(c.output);
        ASSERT_EQ(t.has_value(), c.table.has_value());
        if (t) {
            EXPECT_DOUBLE_EQ(t->x, c.table->x);
            EXPECT_DOUBLE_EQ(t->y, c.table->y);
            const Vec2 back = box.toOutput(*t);
            EXPECT_DOUBLE_EQ(back.x, c.output.x);
            EXPECT_DOUBLE_EQ(back.y, c.output.y);
        }
    }
}

TEST(LetterboxTest, TheTableFillsTodaysPhonesAndKeepsWholeOnWideScreens) {
    // What the table's own size gives on common screens: the bars each side, in output pixels.
    const Layout layout = Layout::load(test::assetsDir());
    struct Case {
        double outW, outH;
        double barX, barY; // at most
    };
    const Case cases[] = {
        {1080, 2340, 0, 0},   // 19.5:9 upright: filled
        {1080, 2400, 0, 30},  // 20:9 upright: thin bars above and below
        {1080, 1920, 100, 0}, // 16:9 upright
        {1920, 1080, 720, 0}, // 16:9 desktop
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outW << "x" << c.outH);
        const auto box = Letterbox::fit(layout.width, layout.height, c.outW, c.outH);
        EXPECT_LE(box.offsetX, c.barX);
        EXPECT_LE(box.offsetY, c.barY);
        // The whole table shows, and it touches two opposite edges of the screen.
        EXPECT_LE(layout.width * box.scale, c.outW + 1e-9);
        EXPECT_LE(layout.height * box.scale, c.outH + 1e-9);
        EXPECT_TRUE(box.offsetX < 1e-9 || box.offsetY < 1e-9);
    }
}

} // namespace
} // namespace six
