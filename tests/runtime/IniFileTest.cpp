// IniFile: exact number round trips, defaults, creation of what is missing, the atomic close that
// no planted link redirects, and files not read whole kept aside before anything is written.
#include "runtime/IniFile.h"

#include "runtime/KeptCopies.h"
#include "runtime/StaleTemporaries.h"
#include "support/TableFixture.h"
#include "system/Files.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace six {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// One access that writes the balance, as an open press makes it.
bool writeDiem(const fs::path& path, double value) {
    IniFile ini;
    ini.open(path);
    ini.readNumber("1", "diem", 0);
    ini.writeNumber("1", "diem", value);
    return ini.close();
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
    EXPECT_FALSE(fs::exists(path));
    { std::ofstream(path) << "[1]\ndiem   =   12\n"; }
    const auto before = fs::last_write_time(path);
    ini.open(path);
    EXPECT_EQ(ini.readNumber("1", "diem", 0), 12);
    ini.close();
    EXPECT_EQ(slurp(path), "[1]\ndiem   =   12\n");
    EXPECT_EQ(fs::last_write_time(path), before);
}

TEST(IniFileTest, AFailedReplaceLeavesTheOldFileWhole) {
    test::TempDir dir;
    const auto path = dir.path() / "x.ini";
    ASSERT_TRUE(replaceFileAtomically(path, "[1]\ndiem = 5\n"));
    std::string why;
    EXPECT_FALSE(replaceFileAtomically(dir.path() / "missing" / "x.ini", "y", &why));
    EXPECT_EQ(why, "No such file or directory");
    EXPECT_EQ(slurp(path), "[1]\ndiem = 5\n");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"x.ini"}); // no temporary left behind
}

TEST(IniFileTest, AFileNotReadWholeIsKeptBesideTheNewOneBeforeAnyWrite) {
    const std::string overLong = "[1]\ndiem = 5\n[notes]\nlong = " + std::string(kMaxIniBytes, 'x');
    struct Case {
        const char* name;
        std::string text;
        bool keeps;
    } cases[] = {
        {"valid", "[1]\ndiem = 5\n", false},
        {"crlf and bom", "\xEF\xBB\xBF[1]\r\ndiem = 5\r\n", false},
        {"no final newline", "[1]\ndiem = 5", false},
        {"garbage line", "[1]\ndiem = 5\n\x01\x02garbage\n", true},
        {"duplicate key", "[1]\ndiem = 5\ndiem = 6\n", false},
        {"nul byte", std::string("[1]\ndiem = 5\n\0\n", 15), true},
        {"not a number", "[1]\ndiem = abc\nother = 1\n", true},
        {"header without ]", "[seri]\nk1 = 1\n[1\ndiem = 5000\n", true},
        {"key twice in two cases", "[1]\ndiem = 5000\nDIEM = 7\n", false},
        {"comments", "; mine\n[1]\ndiem = 5\n", false},
        {"bom in mid-file", "[seri]\nk1 = 1\n\xEF\xBB\xBF[1]\ndiem = 5\n", false},
        {"over the size limit", overLong, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto path = dir.path() / "data4.ini";
        writeBytes(path, c.text);
        EXPECT_TRUE(writeDiem(path, 7));
        const auto kept = dir.path() / "data4.ini.unreadable.1";
        EXPECT_EQ(fs::exists(kept), c.keeps);
        if (c.keeps) {
            EXPECT_TRUE(slurp(kept) == c.text); // byte for byte
        }
        // What the game wrote reads back as written, whole.
        const std::string now = slurp(path);
        EXPECT_TRUE(scanIni(now).whole) << now.substr(0, 200);
        EXPECT_LT(now.size(), 100u);
        IniFile ini;
        ini.open(path);
        EXPECT_EQ(ini.readNumber("1", "diem", 0), 7);
        EXPECT_TRUE(ini.readCleanly());
        ini.close();
    }
}

// A write changes the lines of what it writes and nothing else: line ends, blanks, comments,
// letter case and the later copies of a key stay as the player left them.
TEST(IniFileTest, AWriteChangesOnlyTheLinesOfWhatItWrites) {
    const std::pair<std::string, std::string> cases[] = {
        {"[1]\ndiem = 5\n", "[1]\ndiem = 7\n"},
        {"\xEF\xBB\xBF; mine\r\n[ 1 ]\r\n  DIEM=5 \r\nx=1",
         "\xEF\xBB\xBF; mine\r\n[ 1 ]\r\nDIEM = 7\r\nx=1"},
        {"[1]\rdiem = 5\rdiem = 6\r", "[1]\rdiem = 7\rdiem = 6\r"},
        {"[1]\nx = 1\n\n[seri]\nk1 = 1\n[1]\ny = 2\n",
         "[1]\nx = 1\ndiem = 7\n\n[seri]\nk1 = 1\n[1]\ny = 2\n"},
        {"[seri]\nk1 = 1", "[seri]\nk1 = 1\n\n\n[1]\ndiem = 7\n"},
        {"", "[1]\ndiem = 7\n"},
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        test::TempDir dir;
        const auto path = dir.path() / "data4.ini";
        writeBytes(path, before);
        EXPECT_TRUE(writeDiem(path, 7));
        EXPECT_EQ(slurp(path), after);
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"data4.ini"}); // nothing kept
    }
}

// A one-character typo: the first write keeps the player's file, and from then on the file is
// the game's own and stays as it is.
TEST(IniFileTest, AFileWithATypoIsKeptOnceAndTheFileSettles) {
    test::TempDir dir;
    const auto path = dir.path() / "data4.ini";
    const std::string original = "[seri]\nk1 = 1\nsauso = 10000000\n[1\ndiem = 5000\n";
    writeBytes(path, original);
    ASSERT_TRUE(writeDiem(path, 1000));
    const std::string first = slurp(path);
    for (int press = 1; press < 20; ++press)
        ASSERT_TRUE(writeDiem(path, 1000 + press % 10));
    EXPECT_EQ(slurp(path).size(), first.size());
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"data4.ini", "data4.ini.unreadable.1"}));
    EXPECT_EQ(slurp(dir.path() / "data4.ini.unreadable.1"), original);
}

TEST(IniFileTest, KeptCopiesAreNumberedNeverOverwrittenAndOnlyTheNewestStay) {
    test::TempDir dir;
    const auto path = dir.path() / "data4.ini";
    writeBytes(dir.path() / "data4.ini.unreadable", "an older build's copy");
    auto bad = [](int n) { return "[1]\ndiem = " + std::to_string(n) + "\ngarbage " + "\n"; };
    for (int n = 1; n <= kKeptCopies + 2; ++n) {
        writeBytes(path, bad(n));
        IniFile ini;
        ini.open(path);
        ini.writeNumber("1", "diem", 7);
        ASSERT_TRUE(ini.close());
        ASSERT_TRUE(ini.keptAs());
        EXPECT_EQ(*ini.keptAs(), dir.path() / ("data4.ini.unreadable." + std::to_string(n)));
    }
    EXPECT_EQ(slurp(dir.path() / "data4.ini.unreadable"), "an older build's copy");
    pruneKeptCopies(path);
    for (int n = 1; n <= kKeptCopies + 2; ++n) {
        const auto copy = dir.path() / ("data4.ini.unreadable." + std::to_string(n));
        SCOPED_TRACE(copy.string());
        if (n <= 2) {
            EXPECT_FALSE(fs::exists(copy)); // older than the newest five
        } else {
            EXPECT_EQ(slurp(copy), bad(n));
        }
    }
}

// A copy named with a number past what the game counts to is not the game's: the next copy is
// numbered from the game's own, no number overflows, and the prune leaves the stranger alone.
TEST(IniFileTest, KeptCopyNumbersNeverRunPastTheirLimit) {
    test::TempDir dir;
    const auto path = dir.path() / "data4.ini";
    const std::set<std::string> strangers = {
        "data4.ini.unreadable.9223372036854775807", "data4.ini.unreadable.99999999999999999999",
        "data4.ini.unreadable.1000000000", "data4.ini.unreadable.007"};
    for (const auto& name : strangers)
        writeBytes(dir.path() / name, "not ours");
    for (int n = 1; n <= kKeptCopies + 1; ++n) {
        writeBytes(path, "[1]\ndiem = 5\ngarbage\n");
        ASSERT_TRUE(writeDiem(path, 7));
        pruneKeptCopies(path);
    }
    for (const auto& name : strangers)
        EXPECT_EQ(slurp(dir.path() / name), "not ours") << name;
    EXPECT_FALSE(fs::exists(dir.path() / "data4.ini.unreadable.1"));
    EXPECT_TRUE(
        fs::exists(dir.path() / ("data4.ini.unreadable." + std::to_string(kKeptCopies + 1))));

    // At the game's own limit no copy can be made, so the file is not written over.
    writeBytes(dir.path() / ("data4.ini.unreadable." + std::to_string(kMaxKeptNumber)), "last");
    writeBytes(path, "[1]\ndiem = 5\ngarbage\n");
    IniFile ini;
    ini.open(path);
    ini.writeNumber("1", "diem", 7);
    EXPECT_FALSE(ini.close());
    EXPECT_EQ(ini.failure(), "could not keep data4.ini aside: no free name");
    EXPECT_EQ(slurp(path), "[1]\ndiem = 5\ngarbage\n");
}

// Anyone who may write to the data folder can plant a link where a temporary would go, or in
// the file's place; the write must land in the folder, never through the link.
TEST(IniFileTest, APlantedLinkNeverRedirectsAWrite) {
    test::TempDir dir;
    test::TempDir elsewhere;
    const auto victim = elsewhere.path() / "precious.txt";
    writeBytes(victim, "the player's own file\n");
    const auto path = dir.path() / "data4.ini";
    // The names a writer of this process used to take.
    for (const std::string& tmp : {"data4.ini.tmp" + std::to_string(::getpid()),
                                   "data4.ini.tmp" + std::to_string(::getpid()) + ".x"})
        fs::create_symlink(victim, dir.path() / tmp);
    ASSERT_TRUE(writeDiem(path, 5));
    EXPECT_EQ(slurp(victim), "the player's own file\n");
    EXPECT_EQ(slurp(path), "[1]\ndiem = 5\n");

    // data4.ini itself a link: neither written through nor replaced by a file of ours.
    fs::remove(path);
    fs::create_symlink(victim, path);
    IniFile ini;
    ini.open(path);
    EXPECT_EQ(ini.readNumber("1", "diem", -1), -1); // not read through either
    ini.writeNumber("1", "diem", 5);
    EXPECT_FALSE(ini.close());
    EXPECT_EQ(ini.failure(), "data4.ini is a symbolic link");
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(slurp(victim), "the player's own file\n");
    std::string why;
    EXPECT_FALSE(replaceFileAtomically(path, "x", &why));
    EXPECT_EQ(why, "data4.ini is a symbolic link");
    EXPECT_EQ(slurp(victim), "the player's own file\n");
}

TEST(IniFileTest, AWriteKeepsTheFileMode) {
    struct Case {
        mode_t before, after;
    } cases[] = {{0600, 0600},
                 {0640, 0640},
                 {0444, 0444},
                 {0604, 0604},
                 // A file its owner may not read is kept aside; the new one is readable.
                 {0200, 0600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        test::TempDir dir;
        const auto path = dir.path() / "data4.ini";
        writeBytes(path, "[1]\ndiem = 5\n");
        ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
        ASSERT_TRUE(writeDiem(path, 6));
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.after);
    }
}

TEST(IniFileTest, TheStaleSweepRemovesOnlyOurTemporariesOfDeadWriters) {
    test::TempDir dir;
    const auto path = dir.path() / "data4.ini";
    // A pid far above any the kernel hands out stands for a writer killed long ago.
    const std::string dead = "data4.ini.tmp2147483000";
    const std::string alive = "data4.ini.tmp" + std::to_string(::getppid());
    const std::set<std::string> names = {
        dead,                      // an older build's name
        dead + ".Ab3dE6gH9jK1",    // ours
        alive + ".Ab3dE6gH9jK1",   // a writer still at work
        "data4.ini.tmpnotapid",    // not a name of ours
        dead + ".short",           // nor this
        "other.ini.tmp2147483000", // another file's
        "data4.ini.unreadable.1",  // a kept copy
    };
    for (const auto& n : names)
        writeBytes(dir.path() / n, "[1]\ndiem = 1\n");
    // A write leaves them all alone: the sweep is for the start, not every press.
    ASSERT_TRUE(writeDiem(path, 5));
    auto expected = names;
    expected.insert("data4.ini");
    EXPECT_EQ(namesIn(dir.path()), expected);

    removeStaleTemporaries(path);
    // (A system that cannot find a writer gone, as the page, keeps them all.)
    if (sys::findsGoneProcesses()) {
        expected.erase(dead);
        expected.erase(dead + ".Ab3dE6gH9jK1");
    }
    EXPECT_EQ(namesIn(dir.path()), expected);
}

TEST(IniFileTest, AFolderInThePlaceOfTheFileReadsAsEmptyAndTheWriteFailsCleanly) {
    test::TempDir dir;
    const auto path = dir.path() / "data4.ini";
    fs::create_directory(path);
    IniFile ini;
    ini.open(path);
    EXPECT_EQ(ini.readNumber("1", "diem", 3), 3);
    ini.writeNumber("1", "diem", 7);
    EXPECT_FALSE(ini.close());
    EXPECT_EQ(ini.failure(), "data4.ini is a folder");
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"data4.ini"});
}

} // namespace
} // namespace six

namespace six {
namespace {

// A plain INI reader of the test's own, on the rules IniScanner.h states: the first value of
// each (section, key), names in lower case; bad is set when a line is not understood.
struct PlainReading {
    std::map<std::pair<std::string, std::string>, std::string> values;
    bool bad = false;
};

PlainReading plainRead(std::string text) {
    const std::string mark = "\xEF\xBB\xBF";
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
        return s;
    };
    auto trim = [](const std::string& s) {
        size_t b = 0, e = s.size();
        while (b < e && (s[b] == ' ' || s[b] == '\t'))
            ++b;
        while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
            --e;
        return s.substr(b, e - b);
    };
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    PlainReading r;
    std::optional<std::string> section = "";
    for (std::string line : lines) {
        if (line.rfind(mark, 0) == 0)
            line.erase(0, mark.size());
        if (line.find('\0') != std::string::npos) {
            r.bad = true;
            continue;
        }
        const std::string t = trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#')
            continue;
        if (t[0] == '[') {
            const size_t close = t.find(']');
            const std::string name = close == std::string::npos ? "" : trim(t.substr(1, close - 1));
            section = name.empty() ? std::nullopt : std::optional(lower(name));
            r.bad = r.bad || name.empty();
            continue;
        }
        const size_t eq = t.find('=');
        if (eq == std::string::npos || trim(t.substr(0, eq)).empty()) {
            r.bad = true;
            continue;
        }
        if (section)
            r.values.emplace(std::pair(*section, lower(trim(t.substr(0, eq)))),
                             trim(t.substr(eq + 1)));
    }
    return r;
}

// Generated files of the save file's sections and keys with every variation a hand or another
// program makes: the game reads what the plain reader reads, a write changes only the balance,
// and the file is kept aside exactly when the plain reader finds a line it cannot read or a
// balance that is no number.
TEST(IniFileTest, ReadsWhatAPlainReaderReadsOfGeneratedFiles) {
    const std::vector<std::string> headers = {"[1]",   "[seri]",  "[ Seri ]", "[SERI]",
                                              "[1] x", "[notes]", "[1",       "[]"};
    const std::vector<std::string> keys = {"diem", "DIEM", " Diem", "k1", "sauso", "A2", "x"};
    const std::vector<std::pair<std::string, bool>> values = {
        {"5", true}, {"-3", true}, {"12.5", true}, {"abc", false}, {"", false}, {"1 ; two", false}};
    const std::vector<std::string> ends = {"\n", "\r\n", "\r"};
    const std::vector<std::string> others = {
        "", "  ", "; a note", "# another", "no equals", "\xEF\xBB\xBF[1]", std::string("a\0b", 3)};
    std::mt19937 rng(25);
    auto pick = [&](const auto& v) -> const auto& {
        return v[rng() % v.size()];
    };
    std::vector<std::pair<std::string, std::string>> asked = {
        {"1", "diem"}, {"seri", "sauso"}, {"seri", "k1"}, {"seri", "a2"}};
    test::TempDir dir;
    const auto path = dir.path() / "data4.ini";
    for (int n = 0; n < 400; ++n) {
        std::string text = rng() % 8 == 0 ? "\xEF\xBB\xBF" : "";
        const int lineCount = 1 + static_cast<int>(rng() % 12);
        for (int i = 0; i < lineCount; ++i) {
            const auto kind = rng() % 6;
            if (kind == 0)
                text += pick(headers);
            else if (kind == 1)
                text += pick(others);
            else
                text += std::string(rng() % 2, '\t') + pick(keys) + std::string(rng() % 3, ' ') +
                        "=" + std::string(rng() % 3, ' ') + pick(values).first +
                        (rng() % 20 == 0 ? std::string(5000, 'v') : "");
            if (i + 1 < lineCount || rng() % 2)
                text += pick(ends);
        }
        SCOPED_TRACE(testing::PrintToString(text));
        for (const auto& f : fs::directory_iterator(dir.path()))
            fs::remove(f.path());
        writeBytes(path, text);
        const PlainReading before = plainRead(text);

        IniFile ini;
        ini.open(path);
        for (const auto& [section, key] : asked) {
            const auto it = before.values.find({section, key});
            EXPECT_EQ(ini.readText(section, key, "(missing)"),
                      it == before.values.end() ? "(missing)" : it->second)
                << section << " " << key;
        }
        ini.close();

        ASSERT_TRUE(writeDiem(path, 7));
        const auto diem = before.values.find({"1", "diem"});
        bool numberInDiem = diem == before.values.end();
        for (const auto& [value, isNumber] : values)
            numberInDiem = numberInDiem || (isNumber && diem->second == value);
        const bool kept = fs::exists(dir.path() / "data4.ini.unreadable.1");
        EXPECT_EQ(kept, before.bad || !numberInDiem);
        if (kept) {
            EXPECT_EQ(slurp(dir.path() / "data4.ini.unreadable.1"), text);
        }
        PlainReading after = plainRead(slurp(path));
        EXPECT_FALSE(after.bad);
        const std::pair<std::string, std::string> diemKey("1", "diem");
        EXPECT_EQ(after.values[diemKey], "7");
        for (const auto& [key, value] : before.values)
            if (key != std::pair<std::string, std::string>("1", "diem")) {
                EXPECT_EQ(after.values[key], value) << key.first << " " << key.second;
            }
    }
}

} // namespace
} // namespace six
