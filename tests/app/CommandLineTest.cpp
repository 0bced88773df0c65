// The command line: what each mode accepts, and the bad combinations that end with code 2.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace six {
namespace {

TEST(CommandLineTest, ReadsTheHeadlessReplayOptions) {
    const auto cl = parseCommandLine(
        {"--headless", "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--rng-seed",
         "18446744073709551615", "--clock", "2026-01-29 20:05:09", "--script", "-", "--frames",
         "12", "--dump", "out.jsonl", "--screenshot", "s.png", "--scale", "2"});
    ASSERT_FALSE(cl.exitCode) << cl.message;
    const Options& o = cl.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(o.assetsDir, std::filesystem::path("/tmp/a"));
    EXPECT_EQ(o.rngSeed, 18446744073709551615ULL);
    ASSERT_TRUE(o.clock);
    EXPECT_EQ(o.clock->year, 2026);
    EXPECT_EQ(o.clock->month, 1);
    EXPECT_EQ(o.clock->day, 29);
    EXPECT_EQ(o.clock->hour, 20);
    EXPECT_EQ(o.script, std::string("-"));
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.dump, std::filesystem::path("out.jsonl"));
    EXPECT_EQ(o.screenshot, std::filesystem::path("s.png"));
    EXPECT_EQ(o.scale, 2);
}

TEST(CommandLineTest, TheWindowNeedsNoOptionsAndTakesFullscreen) {
    const auto plain = parseCommandLine(std::vector<std::string>{});
    ASSERT_FALSE(plain.exitCode);
    EXPECT_FALSE(plain.options.headless);
    EXPECT_FALSE(plain.options.rngSeed);
    EXPECT_FALSE(plain.options.clock);
    EXPECT_EQ(plain.options.scale, 1);
    const auto full = parseCommandLine({"--fullscreen", "--data-dir", "x"});
    ASSERT_FALSE(full.exitCode);
    EXPECT_TRUE(full.options.fullscreen);
}

TEST(CommandLineTest, HelpAndVersionEndWithCodeZero) {
    for (const char* flag : {"--help", "-h", "--version"}) {
        const auto cl = parseCommandLine({flag});
        ASSERT_TRUE(cl.exitCode) << flag;
        EXPECT_EQ(*cl.exitCode, kExitOk);
        EXPECT_FALSE(cl.messageIsError);
        EXPECT_NE(cl.message.find("sixsquares"), std::string::npos);
    }
}

TEST(CommandLineTest, BadOptionsEndWithCodeTwoAndOneMessage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"stray"},
        {"--rng-seed", "5"},                   // needs --headless
        {"--script", "s.txt"},                 // needs --headless
        {"--headless", "--fullscreen"},        // one mode only
        {"--headless", "--rng-seed", "-1"},    // not a seed
        {"--headless", "--rng-seed", "seven"}, // not a seed
        {"--headless", "--frames", "-1"},      // no negative frames
        {"--headless", "--frames", "ten"},     // not a number
        {"--headless", "--scale", "2"},        // the scale is for a screenshot
        {"--headless", "--screenshot", "s.png", "--scale", "0"},
        {"--headless", "--screenshot", "s.png", "--scale", "9"},
        {"--headless", "--clock", "2026-13-01 00:00:00"},
        {"--headless", "--clock", "tomorrow"},
        {"--headless", "--clock", "2023-02-29 10:00:00"}, // not a leap year
        {"--headless", "--clock", "2100-02-29 10:00:00"}, // nor is a century
        {"--headless", "--clock", "2026-1-1 1:1:1"},      // every field at its full width
        {"--headless", "--clock", "2026-01-01 24:00:00"},
        {"--headless", "--clock", "2026-04-31 10:00:00"},
        {"--headless", "--clock", "2026-01-01 10:00:00 "},
        {"--headless", "--rng-seed", "18446744073709551616"}, // 2^64
        {"--headless", "--rng-seed", "99999999999999999999"},
        {"--headless", "--rng-seed", "+5"},
        {"--headless", "--rng-seed", "1e3"},
        {"--headless", "--rng-seed", ""},
        {"--data-dir", ""},
        {"--headless", "--dump"}, // no file
        {"--export-sounds", "d", "--headless"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        const auto cl = parseCommandLine(args);
        ASSERT_TRUE(cl.exitCode);
        EXPECT_EQ(*cl.exitCode, kExitUsage);
        EXPECT_TRUE(cl.messageIsError);
        EXPECT_EQ(cl.message.rfind("sixsquares: ", 0), 0u) << cl.message;
        EXPECT_EQ(std::count(cl.message.begin(), cl.message.end(), '\n'), 1) << cl.message;
        EXPECT_LT(cl.message.size(), 160u) << cl.message; // a short message, no long bound
    }
}

TEST(CommandLineTest, TheSeedTakesEveryWholeNumberFromZeroTo2To64Minus1) {
    const std::pair<const char*, std::uint64_t> cases[] = {
        {"0", 0}, {"7", 7}, {"007", 7}, {"18446744073709551615", 18446744073709551615ULL}};
    for (const auto& [text, seed] : cases) {
        const auto cl = parseCommandLine({"--headless", "--rng-seed", text});
        ASSERT_FALSE(cl.exitCode) << text << ": " << cl.message;
        EXPECT_EQ(cl.options.rngSeed, seed);
    }
    const auto bad = parseCommandLine({"--headless", "--rng-seed", "-1"});
    EXPECT_EQ(bad.message, "sixsquares: --rng-seed: expected a whole number from 0 to "
                           "18446744073709551615, got \"-1\" (see --help)\n");
}

TEST(CommandLineTest, TheClockTakesRealDatesOnly) {
    for (const char* text : {"2024-02-29 23:59:59", "2000-02-29 00:00:00", "2026-12-31 12:30:05"}) {
        const auto cl = parseCommandLine({"--headless", "--clock", text});
        EXPECT_FALSE(cl.exitCode) << text << ": " << cl.message;
    }
}

} // namespace
} // namespace six
