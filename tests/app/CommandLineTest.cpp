// The command line: what each mode accepts, and the bad combinations that end with code 2.
#include "app/CommandLine.h"

#include "app/Printable.h"

#include <gtest/gtest.h>

namespace six {
namespace {

// The parser's tests share one pattern: a list of arguments goes to parseCommandLine, and the
// result holds either options to go on with or an exit code and a message. An exit code that is
// unset means "go on". One that is set ends the program even when it is zero, as for the help, so
// the tests ask first whether it is set and only then for its value.
TEST(CommandLineTest, ReadsTheHeadlessReplayOptions) {
    // The list starts with an option, not with a program name as argv would.
    const auto cl = parseCommandLine(
        {"--headless", "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--rng-seed",
         "18446744073709551615", "--clock", "2026-01-29 20:05:09", "--script", "-", "--frames",
         "12", "--dump", "out.jsonl", "--screenshot", "s.png", "--scale", "2"});
    // Stops here on a refusal, since checks on the options would only bury the message that tells
    // the reason.
    ASSERT_FALSE(cl.exitCode) << cl.message;
    const Options& o = cl.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(o.assetsDir, std::filesystem::path("/tmp/a"));
    // This is 2^64 - 1, which a signed 64-bit number or a double on the way would not hold
    // exactly.
    EXPECT_EQ(o.rngSeed, 18446744073709551615ULL);
    // The lines below read through the clock, so an empty one has to end the test first.
    ASSERT_TRUE(o.clock);
    EXPECT_EQ(o.clock->year, 2026);
    EXPECT_EQ(o.clock->month, 1);
    EXPECT_EQ(o.clock->day, 29);
    EXPECT_EQ(o.clock->hour, 20);
    // The dash comes through as it was typed; the parser gives it no other form.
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
    // Fullscreen goes with a folder option here; it is --headless that it may not be paired with,
    // as the bad cases further down show.
    const auto full = parseCommandLine({"--fullscreen", "--data-dir", "x"});
    ASSERT_FALSE(full.exitCode);
    EXPECT_TRUE(full.options.fullscreen);
    EXPECT_FALSE(full.options.lang) << "no --lang: the card's choice or the locale's";
    // The first element names std::pair so that the list's type can be deduced from it; the
    // second, a bare brace list, then becomes the same pair.
    for (const auto& [code, lang] : {std::pair{"en", Lang::en}, {"vi", Lang::vi}}) {
        const auto in = parseCommandLine({"--lang", code});
        ASSERT_FALSE(in.exitCode) << code;
        EXPECT_EQ(in.options.lang, lang);
    }
}

// The page's start and the folders in either order or either spelling; near misses of it
// (no value, a folder twice, a stray word) are bad options still, and a name that starts with
// '-' is read as the full parser reads it.
TEST(CommandLineTest, TheTwoFoldersAloneAreAPlainWindowedStart) {
    // The rows spell one and the same start, so a single set of expectations serves them all.
    const std::vector<std::vector<std::string>> plain = {
        {"--assets", "/assets", "--data-dir", "/data"},
        {"--data-dir", "/data", "--assets", "/assets"},
        {"--data-dir=/data", "--assets=/assets"},
        {"--assets", "/assets", "--data-dir=/data"},
    };
    for (const auto& args : plain) {
        SCOPED_TRACE(args.front());
        const auto cl = parseCommandLine(args);
        ASSERT_FALSE(cl.exitCode) << cl.message;
        EXPECT_EQ(cl.options.assetsDir, std::filesystem::path("/assets"));
        EXPECT_EQ(cl.options.dataDir, std::filesystem::path("/data"));
        EXPECT_FALSE(cl.options.headless);
        EXPECT_FALSE(cl.options.fullscreen);
        EXPECT_FALSE(cl.options.lang);
    }
    // Three of these rows have four arguments, just as the good starts do, so counting arguments
    // is not enough to accept a line: the names have to be looked at too.
    const std::vector<std::vector<std::string>> bad = {
        {"--assets"},
        {"--assets", "a", "--assets", "b"},
        {"--data-dir", "d", "stray", "x"},
        {"--data-dir", "d", "--bogus", "x"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.back());
        const auto cl = parseCommandLine(args);
        // Reading the value of an unset exit code is undefined, so this check has to stop the test
        // before the next line does it.
        ASSERT_TRUE(cl.exitCode);
        EXPECT_EQ(*cl.exitCode, kExitUsage);
    }
    // What follows --assets is taken as its value, dash or not, and does not become an option of
    // its own.
    const auto dashed = parseCommandLine({"--assets", "-x", "--data-dir", "/data"});
    ASSERT_FALSE(dashed.exitCode) << dashed.message;
    EXPECT_EQ(dashed.options.assetsDir, std::filesystem::path("-x"));
    EXPECT_EQ(dashed.options.dataDir, std::filesystem::path("/data"));
}

TEST(CommandLineTest, HelpAndVersionEndWithCodeZero) {
    for (const char* flag : {"--help", "-h", "--version"}) {
        const auto cl = parseCommandLine({flag});
        ASSERT_TRUE(cl.exitCode) << flag;
        EXPECT_EQ(*cl.exitCode, kExitOk);
        EXPECT_FALSE(cl.messageIsError);
        // Both texts name the program, so one check serves the help and the version.
        EXPECT_NE(cl.message.find("sixsquares"), std::string::npos);
    }
}

TEST(CommandLineTest, BadOptionsEndWithCodeTwoAndOneMessage) {
    // The loop does not check which rule refused a row, so a row should break only the rule it is
    // there for. That is why rows about a value carry --headless, and rows about the scale's value
    // carry a screenshot too: without them the missing partner would be reason enough to refuse,
    // and a bad value could slip through unnoticed.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"stray"},
        {"--lang", "fr"}, // English or Vietnamese only
        {"--lang", "VI"},
        {"--rng-seed", "5"},                   // needs --headless
        {"--script", "s.txt"},                 // needs --headless
        {"--headless", "--fullscreen"},        // one mode only
        {"--headless", "--rng-seed", "-1"},    // not a seed
        {"--headless", "--rng-seed", "seven"}, // not a seed
        {"--headless", "--frames", "-1"},      // no negative frames
        {"--headless", "--frames", "ten"},     // not a number
        {"--headless", "--frames", " 5"},      // a number, but not only one
        {"--headless", "--frames", "5 "},
        {"--headless", "--frames", "+5"},
        {"--headless", "--frames", "0x10"},
        {"--headless", "--frames", "1e3"},
        {"--headless", "--frames", "1000000001"},
        {"--headless", "--screenshot", "s.png", "--scale", " 2"},
        {"--headless", "--screenshot", "s.png", "--scale", "2.0"},
        {"--headless", "--screenshot", "s.jpg"}, // only PNGs are written
        {"--headless", "--screenshot", "png"},
        {"--headless", "--scale", "2"}, // the scale is for a screenshot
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
        {"--data-dir", ""}, // an empty name would stand for the current folder
        {"--assets", ""},
        {"--export-sounds", ""},
        {"--headless", "--script", ""},
        {"--headless", "--dump", ""},
        {"--headless", "--screenshot", ""},
        {"--headless", "--dump"}, // no file
        {"--export-sounds", "d", "--headless"},
    };
    for (const auto& args : cases) {
        // Many rows begin alike or end in an empty argument, so a failure is traced with the whole
        // row.
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        const auto cl = parseCommandLine(args);
        ASSERT_TRUE(cl.exitCode);
        EXPECT_EQ(*cl.exitCode, kExitUsage);
        EXPECT_TRUE(cl.messageIsError);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test of the prefix.
        EXPECT_EQ(cl.message.rfind("sixsquares: ", 0), 0u) << cl.message;
        // A single newline: the message is one line, even when it quotes what was typed.
        EXPECT_EQ(std::count(cl.message.begin(), cl.message.end(), '\n'), 1) << cl.message;
        EXPECT_LT(cl.message.size(), 160u) << cl.message; // a short message, no long bound
    }
}

TEST(CommandLineTest, TheSeedTakesEveryWholeNumberFromZeroTo2To64Minus1) {
    // Both ends of the range are here; leading zeros are accepted and leave the value alone, so
    // "007" is 7.
    const std::pair<const char*, std::uint64_t> cases[] = {
        {"0", 0}, {"7", 7}, {"007", 7}, {"18446744073709551615", 18446744073709551615ULL}};
    for (const auto& [text, seed] : cases) {
        const auto cl = parseCommandLine({"--headless", "--rng-seed", text});
        ASSERT_FALSE(cl.exitCode) << text << ": " << cl.message;
        EXPECT_EQ(cl.options.rngSeed, seed);
    }
    // Some standard conversions to unsigned wrap "-1" round to 2^64 - 1, a valid seed, so the sign
    // has to be refused in the text itself.
    const auto bad = parseCommandLine({"--headless", "--rng-seed", "-1"});
    EXPECT_EQ(bad.message, "sixsquares: --rng-seed: expected a whole number from 0 to "
                           "18446744073709551615, got \"-1\" (see --help)\n");
}

// The frame count and the scale take digits and nothing else, and say what they take.
TEST(CommandLineTest, NumbersAreWholeNumbersInDigitsOnly) {
    const auto frames = parseCommandLine({"--headless", "--frames", "0"});
    ASSERT_FALSE(frames.exitCode) << frames.message;
    EXPECT_EQ(frames.options.frames, 0);
    // Both upper bounds at once, one below the refused 1000000001 and 9. The capitals in "S.PNG"
    // show that the ending is matched in either case.
    const auto most = parseCommandLine(
        {"--headless", "--frames", "1000000000", "--screenshot", "S.PNG", "--scale", "8"});
    ASSERT_FALSE(most.exitCode) << most.message;
    EXPECT_EQ(most.options.frames, 1'000'000'000);
    EXPECT_EQ(most.options.scale, 8);
    EXPECT_EQ(parseCommandLine({"--headless", "--frames", "ten"}).message,
              "sixsquares: --frames: expected a whole number from 0 to 1000000000, got \"ten\" "
              "(see --help)\n");
    // Out of range gets the same wording as not a number, with the option's own bounds filled in.
    EXPECT_EQ(parseCommandLine({"--headless", "--screenshot", "a.png", "--scale", "9"}).message,
              "sixsquares: --scale: expected a whole number from 1 to 8, got \"9\" (see --help)\n");
}

// What the user typed comes back in the message with its control bytes escaped.
TEST(CommandLineTest, ABadValueIsShownWithItsControlBytesEscaped) {
    // Sent raw to a terminal, ESC [2J would clear the screen. The typed newline is escaped as
    // well, so the only real one left is the one that ends the message.
    const auto cl = parseCommandLine({"--headless", "--frames", "1\x1b[2J\n"});
    ASSERT_TRUE(cl.exitCode);
    EXPECT_EQ(cl.message, "sixsquares: --frames: expected a whole number from 0 to 1000000000, "
                          "got \"1\\x1b[2J\\n\" (see --help)\n");
}

TEST(CommandLineTest, TheHelpTellsTheOptionsAndTheDefaultFolderWithoutParserNotes) {
    const auto cl = parseCommandLine({"--help"});
    // These are looked for anywhere in the help, so even a plain sentence using "Needs" would fail
    // here.
    for (const char* noise : {"Excludes", "Needs", "INT", "[0 - "})
        EXPECT_EQ(cl.message.find(noise), std::string::npos) << noise << " in\n" << cl.message;
    // Matched letter for letter, with the value's name and the single space before it;
    // $XDG_DATA_HOME stands in the help as text, not replaced by its value.
    for (const char* told :
         {"--data-dir DIR", "--frames N", "--screenshot FILE.png", "--scale N",
          "~/.local/share/sixsquares", "$XDG_DATA_HOME/sixsquares", "sixsquares --headless"})
        EXPECT_NE(cl.message.find(told), std::string::npos) << told << " not in\n" << cl.message;
}

TEST(CommandLineTest, TheClockTakesRealDatesOnly) {
    // 2024 divides by 4, and 2000 is a century that divides by 400, so both have a 29 February;
    // 2100 divides by 100 but not by 400 and is among the refused dates above.
    for (const char* text : {"2024-02-29 23:59:59", "2000-02-29 00:00:00", "2026-12-31 12:30:05"}) {
        const auto cl = parseCommandLine({"--headless", "--clock", text});
        EXPECT_FALSE(cl.exitCode) << text << ": " << cl.message;
    }
}

// Messages show outside text through printable(): nothing in it can act on a terminal.
TEST(CommandLineTest, PrintableEscapesControlBytesAndBrokenUtf8Only) {
    // Valid sequences of two, three and four bytes pass unchanged, while each byte of a broken one
    // is escaped by itself. A backslash is doubled so that a typed "\x1b" cannot be mistaken for
    // an escaped byte. The NUL row gives its length, 3 + 1 + 4 = 8, because a plain literal would
    // end at the NUL. Of the refused sequences, c0 af would decode to 2f, the slash, ed a0 80 to
    // U+D800, and f4 90 80 80 to U+110000, one past the last code point.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text/with-path_1.png", "plain text/with-path_1.png"},
        {"red \x1b[31mtext", "red \\x1b[31mtext"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"\x7f\x01", "\\x7f\\x01"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8e\xb2", "caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x8e\xb2"},
        {"\xc2\x9b[2J", "\\xc2\\x9b[2J"},             // a C1 control: CSI
        {"lone \xc3", "lone \\xc3"},                  // a sequence cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                   // an overlong slash
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},          // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}, // past U+10FFFF
        {"\xff\xfe", "\\xff\\xfe"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(printable(text), shown) << text;
}

} // namespace
} // namespace six
