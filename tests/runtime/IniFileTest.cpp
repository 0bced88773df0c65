// IniFile: exact number round trips, defaults, creation of what is missing, atomic close.
#include "runtime/IniFile.h"

#include "support/TableFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace six {
namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(IniFileTest, NumbersReadBackExactly) {
    test::TempDir dir;
    const auto path = dir.path() / "x.ini";
    const double values[] = {0,    999, -40,     12345678,          10000000, 1e20,
                             -0.5, 0.1, 1.0 / 3, 123456789012345.0, -99999,   5e-324};
    IniFile ini;
    ini.open(path);
    for (size_t i = 0; i < std::size(values); ++i)
        ini.writeNumber("s", "k" + std::to_string(i), values[i]);
    ASSERT_TRUE(ini.close());
    ini.open(path);
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(ini.readNumber("s", "k" + std::to_string(i), 7), values[i]) << values[i];
    ini.close();
    const auto text = slurp(path);
    EXPECT_NE(text.find("k3 = 12345678"), std::string::npos) << text; // all eight digits
    EXPECT_NE(text.find("k1 = 999\n"), std::string::npos) << text;    // no decimal point
}

TEST(IniFileTest, MissingFileSectionOrKeyGivesTheDefault) {
    test::TempDir dir;
    const auto path = dir.path() / "x.ini";
    IniFile ini;
    ini.open(path);
    EXPECT_EQ(ini.readNumber("1", "diem", 0), 0);
    EXPECT_EQ(ini.readText("seri", "A2", "0"), "0");
    ini.writeNumber("1", "diem", 5);
    EXPECT_EQ(ini.readNumber("1", "diem", 0), 5); // a read after a write sees it
    EXPECT_EQ(ini.readNumber("1", "other", -1), -1);
    EXPECT_EQ(ini.readNumber("2", "diem", -2), -2);
    ini.close();
}

TEST(IniFileTest, NumberParsingRejectsWhatIsNotAFiniteNumber) {
    struct Case {
        const char* text;
        std::optional<double> want;
    } cases[] = {{"12", 12},    {" -7 ", -7},  {"+3", 3},   {"1.5", 1.5},
                 {"-0", -0.0},  {"abc", {}},   {"nan", {}}, {"inf", {}},
                 {"1e400", {}}, {"12abc", {}}, {"", {}},    {"--1", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(parseNumber(c.text), c.want) << c.text;
}

TEST(IniFileTest, CloseWritesOnlyWhenSomethingWasWritten) {
    test::TempDir dir;
    const auto path = dir.path() / "x.ini";
    IniFile ini;
    ini.open(path);
    ini.readNumber("1", "diem", 0);
    ASSERT_TRUE(ini.close());
    EXPECT_FALSE(std::filesystem::exists(path));
    { std::ofstream(path) << "[1]\ndiem   =   12\n"; }
    const auto before = std::filesystem::last_write_time(path);
    ini.open(path);
    EXPECT_EQ(ini.readNumber("1", "diem", 0), 12);
    ini.close();
    EXPECT_EQ(slurp(path), "[1]\ndiem   =   12\n");
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
}

TEST(IniFileTest, AFailedReplaceLeavesTheOldFileWhole) {
    test::TempDir dir;
    const auto path = dir.path() / "x.ini";
    ASSERT_TRUE(replaceFileAtomically(path, "[1]\ndiem = 5\n"));
    EXPECT_FALSE(replaceFileAtomically(dir.path() / "missing" / "x.ini", "y"));
    EXPECT_EQ(slurp(path), "[1]\ndiem = 5\n");
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
}

} // namespace
} // namespace six

namespace six {
namespace {

TEST(IniFileTest, AFileNotReadWholeIsKeptBesideTheNewOneBeforeAnyWrite) {
    struct Case {
        const char* name;
        std::string text;
        bool keeps;
    } cases[] = {
        {"valid", "[1]\ndiem = 5\n", false},
        {"crlf and bom", "\xEF\xBB\xBF[1]\r\ndiem = 5\r\n", false},
        {"no final newline", "[1]\ndiem = 5", false},
        {"garbage line", "[1]\ndiem = 5\n\x01\x02garbage\n", true},
        {"duplicate key", "[1]\ndiem = 5\ndiem = 6\n", true},
        {"nul byte", std::string("[1]\ndiem = 5\n\0\n", 15), true},
        {"not a number", "[1]\ndiem = abc\nother = 1\n", true},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        const auto path = dir.path() / "data4.ini";
        { std::ofstream(path, std::ios::binary) << c.text; }
        IniFile ini;
        ini.open(path);
        ini.readNumber("1", "diem", 0);
        ini.writeNumber("1", "diem", 7);
        EXPECT_TRUE(ini.close()) << c.name;
        const auto kept = dir.path() / "data4.ini.unreadable";
        EXPECT_EQ(std::filesystem::exists(kept), c.keeps) << c.name;
        if (c.keeps) {
            EXPECT_EQ(slurp(kept), c.text) << c.name;
        }
        ini.open(path);
        EXPECT_EQ(ini.readNumber("1", "diem", 0), 7) << c.name;
        ini.close();
    }
}

TEST(IniFileTest, AWriteClearsTheTemporariesOfDeadWritersOnly) {
    test::TempDir dir;
    const auto path = dir.path() / "data4.ini";
    // A pid far above any the kernel hands out stands for a writer killed long ago.
    const auto dead = dir.path() / "data4.ini.tmp2147483000";
    const auto alive = dir.path() / ("data4.ini.tmp" + std::to_string(::getppid()));
    const auto other = dir.path() / "data4.ini.tmpnotapid";
    for (const auto& p : {dead, alive, other})
        std::ofstream(p) << "[1]\ndiem = 1\n";
    ASSERT_TRUE(replaceFileAtomically(path, "[1]\ndiem = 5\n"));
#ifdef __EMSCRIPTEN__
    // The browser build keeps them all: no writer there can be found gone.
    EXPECT_TRUE(std::filesystem::exists(dead));
#else
    EXPECT_FALSE(std::filesystem::exists(dead));
#endif
    EXPECT_TRUE(std::filesystem::exists(alive));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(slurp(path), "[1]\ndiem = 5\n");
}

TEST(IniFileTest, ADirectoryInThePlaceOfTheFileReadsAsEmptyAndTheWriteFailsCleanly) {
    test::TempDir dir;
    const auto path = dir.path() / "data4.ini";
    std::filesystem::create_directory(path);
    IniFile ini;
    ini.open(path);
    EXPECT_EQ(ini.readNumber("1", "diem", 3), 3);
    ini.writeNumber("1", "diem", 7);
    EXPECT_FALSE(ini.close());
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

} // namespace
} // namespace six
