// The motion's sine and cosine: correctly rounded where a C library's are not (each case's value
// checked against an 80-digit decimal sum), exact where the answer is, and NaN for NaN.
#include "runtime/Maths.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace six {
namespace {

TEST(MathsTest, NearTiesRoundToTheNearestDouble) {
    // Arguments whose sine or cosine lies within a hundredth of an ulp of halfway between two
    // doubles: glibc's rounds each the wrong way, Windows' some of them.
    const struct {
        double x;
        bool cosineWanted;
        double want;
    } cases[] = {
        {-0x1.37fbd1e60f20ep+3, false, 0x1.46b1471d6f25fp-2},
        {-0x1.0d3ecbf5e1efep+3, false, -0x1.b1d004a40e329p-1},
        {0x1.c4fc2f9a349d8p+2, true, 0x1.66a72539f9bb7p-1},
        {0x1.f288d5b8d0588p+2, true, 0x1.07849762880c1p-4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cosineWanted ? cosine(c.x) : sine(c.x), c.want) << std::hexfloat << c.x;
}

TEST(MathsTest, ExactAnswersAndTheEdges) {
    EXPECT_EQ(sine(0.0), 0.0);
    EXPECT_TRUE(std::signbit(sine(-0.0)));
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(sine(1e-300), 1e-300);                               // sin x rounds to x for tiny x
    EXPECT_EQ(cosine(0x1.921fb54442d18p0), 0x1.1a62633145c07p-54); // cos of pi/2's double
    EXPECT_TRUE(std::isnan(sine(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(cosine(std::numeric_limits<double>::infinity())));
    // Whole turns away the values agree with the reduced argument's to the last bit or two.
    EXPECT_NEAR(sine(1000.5), std::sin(1000.5), 4e-16);
}

} // namespace
} // namespace six
