// The size the window opens at on portrait, landscape, small and unknown displays.
#include "platform/window/WindowFit.h"

#include <gtest/gtest.h>

namespace six {
namespace {

TEST(WindowFitTest, TheLargestTableShapedWindowWithinNinetyPercentOfTheUsableArea) {
    struct Case {
        int usableW, usableH;
        WindowSize want;
    };
    const Case cases[] = {
        {1080, 1920, {972, 1728}}, // a portrait screen: 90 % of both sides
        {1920, 1080, {546, 972}},  // a landscape screen: 90 % of the height
        {1920, 1040, {526, 936}},  // less a panel
        {3840, 2160, {1093, 1944}}, {540, 960, {486, 864}}, // the table's own size
        {2400, 1080, {546, 972}},                           // a very wide screen
        {720, 2400, {648, 1152}},                           // a very tall screen: the width decides
        {300, 200, {135, 240}}, // smaller than the smallest window: the smallest
        {0, 0, {540, 960}},     // no display known: the table's own size
        {-1, 1080, {540, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usableW << "x" << c.usableH);
        const WindowSize got = fittedWindowSize(540, 960, c.usableW, c.usableH);
        EXPECT_EQ(got.w, c.want.w);
        EXPECT_EQ(got.h, c.want.h);
        if (c.usableW > 0 && c.usableH > 0 && got.w > 135) {
            EXPECT_LE(got.w, c.usableW * 0.9);
            EXPECT_LE(got.h, c.usableH * 0.9);
            // The table's shape, to the pixel.
            EXPECT_NEAR(got.w * 960.0 / 540.0, got.h, 960.0 / 540.0);
        }
    }
}

} // namespace
} // namespace six
