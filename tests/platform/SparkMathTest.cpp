// The spark triangles' byte arithmetic against plain sums and divisions, for every pair of bytes:
// the tint's three lanes multiplied at once, and the saturated sums (the portable one and the one
// the build uses).
#include "platform/draw/SparkMath.h"

#include <gtest/gtest.h>

namespace six::sparks {
namespace {

TEST(SparkMathTest, ATintedByteIsTheProductDividedBy255InEveryLane) {
    // Each lane in turn takes every byte, beside neighbours that are all-ones and zero (a lane
    // reaching into the next would show there).
    long wrong = 0;
    for (Uint32 m = 0; m < 256; ++m)
        for (Uint32 c = 0; c < 256; ++c) {
            const auto b = static_cast<Uint8>(c), other = static_cast<Uint8>(255 - c);
            const Uint32 want = c * m / 255, wantOther = (255 - c) * m / 255;
            wrong += tinted(tintLanes(b, 255, 0), m) != (want << 16 | (255 * m / 255) << 8);
            wrong += tinted(tintLanes(other, b, 255), m) !=
                     (wantOther << 16 | want << 8 | (255 * m / 255));
            wrong += tinted(tintLanes(255, other, b), m) !=
                     ((255 * m / 255) << 16 | wantOther << 8 | want);
        }
    EXPECT_EQ(wrong, 0);
}

TEST(SparkMathTest, SaturatedSumsAddEachByteUpTo255) {
    long wrong = 0;
    for (Uint32 a = 0; a < 256; ++a)
        for (Uint32 b = 0; b < 256; ++b) {
            // The pair in every byte at once, each byte's neighbours different.
            const Uint32 x = a | (255 - a) << 8 | b << 16 | a << 24;
            const Uint32 y = b | b << 8 | a << 16 | (255 - b) << 24;
            Uint32 want = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const Uint32 sum = ((x >> shift) & 0xFF) + ((y >> shift) & 0xFF);
                want |= (sum > 255 ? 255 : sum) << shift;
            }
            wrong += addSaturatedBytes(x, y) != want;
            wrong += addSaturated(x, y) != want;
        }
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace six::sparks
