// Our sine, cosine and atan2 against the long double library over the angles the table uses
// (the dice's 0 to 360 radians, the orbit phases that grow without end, the directions of
// motion), large and negative ones among them; the exact symmetries; the C library's answers for
// zeros, infinities and NaNs. The same table runs in the web build under node.
#include "runtime/PortableMath.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace six {
namespace {

// How far got is from the true value, in ulps of the double nearest it.
double ulpsFrom(double got, long double truth) {
    const auto nearest = static_cast<double>(truth);
    if (nearest == 0)
        return got == 0 ? 0 : std::numeric_limits<double>::infinity();
    const long double ulp = std::ldexp(
        1.0L, std::max(std::ilogb(nearest), std::numeric_limits<double>::min_exponent - 1) - 52);
    return static_cast<double>(std::fabs(static_cast<long double>(got) - truth) / ulp);
}

// Angles in radians, each taken with both signs.
std::vector<double> angles() {
    std::vector<double> a = {0.0,
                             1e-300,
                             1e-9,
                             0.1,
                             0.5,
                             0x1.921fb54442d18p-1, // the double nearest pi/4
                             0x1.921fb54442d19p-1,
                             1.0,
                             0x1.921fb54442d18p+0, // the doubles nearest pi/2, pi, 3 pi/2, 2 pi
                             0x1.921fb54442d18p+1,
                             0x1.2d97c7f3321d2p+2,
                             0x1.921fb54442d18p+2,
                             7.0,
                             100.0,
                             359.999999999,
                             1e4,
                             355.0, // near a multiple of pi
                             1599999.99,
                             1600000.01,
                             1e7,
                             123456789.123,
                             1e12,
                             0x1p48};
    // The dice's angles, a uniform real in [0, 360).
    for (int i = 0; i < 3600; ++i)
        a.push_back(i * 0.1 + 0.0123);
    // An orbit phase as it grows, 0.1 a frame, over a day and more at sixty frames a second.
    double phase = 0.34;
    for (int frame = 0; frame < 6'000'000; ++frame) {
        phase += 0.1;
        if (frame % 997 == 0)
            a.push_back(phase);
    }
    const size_t n = a.size();
    for (size_t i = 0; i < n; ++i)
        a.push_back(-a[i]);
    return a;
}

TEST(PortableMathTest, SineAndCosineAreWithinAnUlpAndExactlyOddAndEven) {
    double worstSin = 0, worstCos = 0;
    for (double x : angles()) {
        const double s = math::sin(x), c = math::cos(x);
        const double es = ulpsFrom(s, std::sin(static_cast<long double>(x)));
        const double ec = ulpsFrom(c, std::cos(static_cast<long double>(x)));
        EXPECT_LE(es, 1.0) << "sin " << x;
        EXPECT_LE(ec, 1.0) << "cos " << x;
        worstSin = std::max(worstSin, es);
        worstCos = std::max(worstCos, ec);
        // Bit for bit, the sign of a zero included.
        const double ns = math::sin(-x);
        EXPECT_TRUE(ns == -s && std::signbit(ns) != std::signbit(s)) << x;
        EXPECT_EQ(math::cos(-x), c) << x;
    }
    RecordProperty("worst_sin_ulps", std::to_string(worstSin));
    RecordProperty("worst_cos_ulps", std::to_string(worstCos));
}

TEST(PortableMathTest, Atan2IsWithinAnUlpInEveryOctantAtEveryScale) {
    double worst = 0;
    for (double scale : {1e-300, 1e-5, 1.0, 3.7e8, 1e300})
        for (int i = 0; i < 3600; ++i) {
            const double turn = -3.14159 + i * (2 * 3.14159 / 3600) + 1e-4;
            // The directions the flying chips take, from one spot to another.
            const double y = std::sin(turn) * scale, x = std::cos(turn) * scale;
            const double a = math::atan2(y, x);
            const double e =
                ulpsFrom(a, std::atan2(static_cast<long double>(y), static_cast<long double>(x)));
            EXPECT_LE(e, 1.0) << y << ", " << x;
            worst = std::max(worst, e);
            EXPECT_EQ(math::atan2(-y, x), -a) << y << ", " << x;
        }
    // Very thin and very steep ones, and the diagonal.
    for (auto [y, x] : {std::pair{1e-20, 1.0},
                        {1.0, 1e-20},
                        {1e-310, 1.0},
                        {3.0, -1e-17},
                        {1.0, 1.0},
                        {-2.5, -2.5},
                        {0x1.fffffffffffffp-1, 1.0}})
        EXPECT_LE(ulpsFrom(math::atan2(y, x),
                           std::atan2(static_cast<long double>(y), static_cast<long double>(x))),
                  1.0)
            << y << ", " << x;
    RecordProperty("worst_atan2_ulps", std::to_string(worst));
}

TEST(PortableMathTest, ZerosInfinitiesAndNansGiveTheCLibrarysAnswers) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto [y, x] : {std::pair{0.0, 0.0},
                        {-0.0, 0.0},
                        {0.0, -0.0},
                        {-0.0, -0.0},
                        {0.0, 3.0},
                        {-0.0, -3.0},
                        {2.0, 0.0},
                        {-2.0, -0.0},
                        {inf, inf},
                        {inf, -inf},
                        {-inf, inf},
                        {-inf, -inf},
                        {1.0, inf},
                        {-1.0, -inf},
                        {inf, 5.0},
                        {-inf, -5.0}}) {
        const double want = std::atan2(y, x), got = math::atan2(y, x);
        EXPECT_EQ(got, want) << y << ", " << x;
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << y << ", " << x;
    }
    EXPECT_TRUE(std::isnan(math::atan2(nan, 1.0)));
    EXPECT_TRUE(std::isnan(math::atan2(1.0, nan)));
    for (double x : {inf, -inf, nan}) {
        EXPECT_TRUE(std::isnan(math::sin(x))) << x;
        EXPECT_TRUE(std::isnan(math::cos(x))) << x;
    }
    EXPECT_TRUE(std::signbit(math::sin(-0.0)));
    EXPECT_EQ(math::cos(-0.0), 1.0);
}

} // namespace
} // namespace six
