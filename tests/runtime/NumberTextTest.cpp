// NumberText: the exact texts of the save file's numbers and the HUD's figures, and their reading,
// pinned so every standard library (the browser build's too) writes and reads the same.
#include "runtime/NumberText.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace six {
namespace {

struct Pinned {
    double value;
    const char* text;
};

// Values whose shortest text is easy to get wrong: the classic round-off sums, the ends of the
// double range and of the subnormals, the fixed/scientific switch on either side, whole numbers
// beyond 2^53 (written in exact digits), and powers of two whose nearest decimal of the shortest
// length lies just outside the narrower gap below them (2^-1017, 2^-957).
const Pinned kPinned[] = {
    {0.1, "0.1"},
    {0.1 + 0.2, "0.30000000000000004"},
    {1.0 / 3, "0.3333333333333333"},
    {-2.0 / 3, "-0.6666666666666666"},
    {1e23, "1e+23"},
    {5e-324, "5e-324"},
    {2.225073858507201e-308, "2.225073858507201e-308"},
    {DBL_MIN, "2.2250738585072014e-308"},
    {DBL_MAX, "1.7976931348623157e+308"},
    {-DBL_MAX, "-1.7976931348623157e+308"},
    {9007199254740993.0, "9007199254740992"},
    {36028797018963968.0, "36028797018963968"},
    {72057594037927936.0, "72057594037927936"},
    {1e21, "1e+21"},
    {1e22, "1e+22"},
    {123e5, "12300000"},
    {100000, "1e+05"},
    {123456, "123456"},
    {999, "999"},
    {1e-5, "1e-05"},
    {1e-4, "1e-04"},
    {0.001, "0.001"},
    {1.5e-7, "1.5e-07"},
    {1234e-7, "0.0001234"},
    {0.5, "0.5"},
    {-0.0, "-0"},
    {4.35, "4.35"},
    {2.675, "2.675"},
    {1e15 + 0.3, "1000000000000000.2"},
    {12345678.9, "12345678.9"},
    {-1e-300, "-1e-300"},
    {0x1p-44, "5.684341886080802e-14"},
    {0x1p+100, "1.2676506002282294e+30"},
    {0x1p-1017, "7.120236347223045e-307"},
    {0x1p-957, "8.209073602596753e-289"},
};

TEST(NumberTextTest, ShortestTextIsPinnedAndReadsBack) {
    for (const auto& p : kPinned) {
        EXPECT_EQ(shortestNumberText(p.value), p.text) << p.text;
        const auto back = parseDecimalNumber(p.text);
        ASSERT_TRUE(back) << p.text;
        EXPECT_EQ(std::memcmp(&*back, &p.value, sizeof p.value), 0) << p.text; // -0 stays -0
    }
    EXPECT_EQ(shortestNumberText(INFINITY), "inf");
    EXPECT_EQ(shortestNumberText(-INFINITY), "-inf");
    EXPECT_EQ(shortestNumberText(NAN), "nan");
}

TEST(NumberTextTest, RandomDoublesReadBackAndAgreeWithTheStandardLibrary) {
    std::mt19937_64 bits(20260615); // the same sequence in every standard library
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t b = bits();
        double v = 0;
        std::memcpy(&v, &b, sizeof v);
        if (!std::isfinite(v))
            continue;
        const std::string text = shortestNumberText(v);
        const auto back = parseDecimalNumber(text);
        ASSERT_TRUE(back) << text;
        ASSERT_EQ(*back, v) << text;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        // Where the library has floating-point to_chars, ours writes the same text.
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        ASSERT_EQ(text, std::string(buf, r.ptr));
#endif
    }
}

TEST(NumberTextTest, WholeDigitsAreExact) {
    const Pinned cases[] = {
        {0, "0"},
        {-7, "-7"},
        {999, "999"},
        {9007199254740993.0, "9007199254740992"},
        {1e20, "100000000000000000000"},
        {1e23, "99999999999999991611392"},
        {-0x1p+70, "-1180591620717411303424"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeDigitsText(c.value), c.text) << c.text;
    const std::string max = wholeDigitsText(DBL_MAX);
    EXPECT_EQ(max.size(), 309u);
    EXPECT_EQ(max.substr(0, 17), "17976931348623157");
    EXPECT_EQ(max.substr(303), "858368"); // DBL_MAX is 2^1024 - 2^971, so its digits end so
}

TEST(NumberTextTest, ParsingTakesOnlyAWholeFiniteDecimal) {
    struct Case {
        const char* text;
        std::optional<double> want;
    } cases[] = {
        {"12", 12},
        {"-7", -7},
        {"00012", 12},
        {"1.", 1},
        {".5", 0.5},
        {"-.5", -0.5},
        {"1E5", 1e5},
        {"1.e5", 1e5},
        {"2.5e-3", 2.5e-3},
        {"0e999", 0},
        {"4e-320", 4e-320},                   // subnormal, but not zero
        {"2.4703282292062328e-324", 5e-324},  // just over half the least
        {"1.7976931348623158e+308", DBL_MAX}, // rounds down to the largest
        {"2.4703282292062327e-324", {}},      // rounds to zero
        {"1.7976931348623159e+308", {}},      // rounds past the largest
        {"1e400", {}},
        {"1e-400", {}},
        {"", {}},
        {".", {}},
        {"-", {}},
        {"+1", {}},
        {" 1", {}},
        {"1 ", {}},
        {"1e", {}},
        {"1e+", {}},
        {"1_0", {}},
        {"0x10", {}},
        {"inf", {}},
        {"-inf", {}},
        {"Infinity", {}},
        {"nan", {}},
        {"nan(1)", {}},
        {"--1", {}},
        {"1.2.3", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDecimalNumber(c.text), c.want) << c.text;
}

} // namespace
} // namespace six
