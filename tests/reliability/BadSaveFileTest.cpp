// Hostile save files: the game starts on each, plays a turn, never crashes, and loses nothing it
// could read; a file it could not read whole is kept beside the new one before any write; a
// first start that cannot write its seed store does not start at all.
#include "common/SaveFile.h"
#include "runtime/IniFile.h"
#include "support/FullDisk.h"
#include "support/Turns.h"

#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace six::test {
namespace {

namespace fs = std::filesystem;

// A valid file as a first start writes it, with "diem" = 1234.
const std::string& validFile() {
    static const std::string text = [] {
        TableRig rig(77);
        rig.start();
        IniFile ini;
        ini.open(rig.saveFile());
        ini.writeNumber(kBalanceSection, kBalanceKey, 1234);
        ini.close();
        std::string s;
        readWholeFile(rig.saveFile(), s);
        return s;
    }();
    return text;
}

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

std::string withDiem(const std::string& value) {
    return replaced(validFile(), "diem = 1234", "diem = " + value);
}

// The key = value lines of a text, trimmed, by section (the first of a key twice wins).
std::map<std::pair<std::string, std::string>, std::string> keyLines(std::string text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    std::map<std::pair<std::string, std::string>, std::string> out;
    std::string section;
    std::istringstream in(text);
    auto trim = [](std::string s) {
        const size_t b = s.find_first_not_of(" \t\r");
        return b == std::string::npos ? std::string()
                                      : s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
    };
    for (std::string line; std::getline(in, line);) {
        line = trim(line);
        if (line.starts_with('[') && line.ends_with(']'))
            section = trim(line.substr(1, line.size() - 2));
        else if (auto eq = line.find('='); eq != std::string::npos && !line.starts_with(';'))
            out.emplace(std::pair(section, trim(line.substr(0, eq))), trim(line.substr(eq + 1)));
    }
    return out;
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The turn every case plays: the 2 chip on the gourd and the 5 chip on the crab, 7 staked.
// On seed 9 and the fixed clock, with the seed store of validFile() the dice show two gourds
// and no crab (3 x 2 = 6 back); with the store a first start draws on seed 9, one gourd and two
// crabs (2 x 2 + 3 x 5 = 19 back).

struct BadFile {
    const char* name;
    std::string contents;
    // Makes the hostile file in the data folder (default: writes contents as data4.ini).
    std::function<void(const fs::path& data)> make;
    bool kept;                     // a copy "data4.ini.unreadable.1" with the original bytes
    double balance;                // diemluu after the table start
    double afterTurn;              // diemluu after the open press
    bool saves = true;             // the open press reaches the disk
    bool needsPermissions = false; // only bites for a user other than root
};

void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

// Starts the rig's table on the bad file, plays one turn and returns every fault found.
std::vector<std::string> playOn(const BadFile& c, TableRig& rig) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& f) { faults.push_back(f); };
    const fs::path file = rig.saveFile();
    if (c.make)
        c.make(rig.dataDir());
    else
        writeBytes(file, c.contents);
    // What the file held, as far as root or its owner could read it.
    std::string before = c.contents;
    readWholeFile(file, before);

    rig.start();
    if (rig.state().diemluu != c.balance)
        fault("balance after the start " + formatNumber(rig.state().diemluu) + ", expected " +
              formatNumber(c.balance));

    if (!shakeAndLand(rig)) {
        fault("the bowl did not land");
    } else {
        stakeOn(rig, 1, Symbol::bau);
        stakeOn(rig, 2, Symbol::cua);
        if (!openAfterLock(rig))
            fault("the open press was refused");
        if (rig.state().diemluu != c.afterTurn)
            fault("balance " + formatNumber(rig.state().diemluu) + " after the turn, expected " +
                  formatNumber(c.afterTurn));
        if (!runUntilNoChips(rig))
            fault("chips were left on the table");
        if (rig.table().restarts() != 0)
            fault("the table restarted");
        IniFile ini;
        ini.open(file, &SaveFile::keys());
        const double onDisk = ini.readNumber(kBalanceSection, kBalanceKey, -1);
        if (c.saves && onDisk != c.afterTurn)
            fault("diem on disk " + formatNumber(onDisk) + " is not the balance");
        if (rig.table().save().balanceUnsaved() == c.saves)
            fault(c.saves ? "a saved balance counts as unsaved" : "an unsaved balance went unseen");
    }

    // Nothing the player had is lost: either the original is kept whole beside the new file, or
    // every value it held is still there (the balance and a seed store made anew excepted).
    const fs::path copy = fs::path(file) += ".unreadable.1";
    const bool wasKept = fs::is_regular_file(copy);
    if (wasKept != c.kept)
        fault(wasKept ? "a copy was made of a file that read whole" : "the original was not kept");
    if (fs::exists(fs::path(file) += ".unreadable.2"))
        fault("the file was kept twice");
    // A file we may not read is kept as it is, so only its size can be compared then.
    std::string keptBytes;
    if (wasKept && (readWholeFile(copy, keptBytes) ? keptBytes != before
                                                   : fs::file_size(copy) != before.size()))
        fault("the kept copy differs from the original");
    if (!wasKept && fs::is_regular_file(file)) {
        std::string now;
        readWholeFile(file, now);
        const auto old = keyLines(before);
        const auto fresh = keyLines(now);
        const bool newStore = old.find({kSeedSection, kSeedKey}) == old.end();
        for (const auto& [key, value] : old) {
            if (key.second == kBalanceKey || (newStore && key.first == kSeedSection))
                continue;
            auto it = fresh.find(key);
            if (it == fresh.end() || it->second != value)
                fault("[" + key.first + "] " + key.second + " = " + value.substr(0, 40) +
                      " was lost");
        }
    }
    if (!c.saves && !before.empty()) {
        std::string now;
        readWholeFile(file, now);
        if (now != before)
            fault("a file that could not be written changed");
    }
    ::chmod(rig.dataDir().c_str(), 0755); // so the folder can be removed again
    return faults;
}

std::vector<BadFile> badFiles() {
    std::mt19937 rng(5);
    std::string garbage(4096, '\0');
    for (char& ch : garbage)
        ch = static_cast<char>(rng() & 0xFF);
    const std::string tenMegabytes(10 * 1024 * 1024, 'x');
    auto chmodFile = [](mode_t mode) {
        return [mode](const fs::path& d) {
            writeBytes(d / "data4.ini", validFile());
            ::chmod((d / "data4.ini").c_str(), mode);
        };
    };
    // Each case's balance at the start and after the turn: on the stored seed 7 go and 4 come
    // back (1234 becomes 1231), on a store made anew 15 come back (999 becomes 1007).
    return {
        {"Empty", "", {}, false, 999, 1007},
        {"BinaryGarbage", garbage, {}, true, 999, 1007},
        {"TenMegabyteLine", "[1]\ndiem = 1500\n" + tenMegabytes + "\n", {}, true, 1500, 1508},
        // Over the size no save file of the game reaches: kept, and what lies within read.
        {"TenMegabyteValue",
         validFile() + "[notes]\nlong = " + tenMegabytes + "\n",
         {},
         true,
         1234,
         1231},
        {"CommentBlockOverAMebibyte",
         validFile() + std::string(2 << 20, ';') + "\n",
         {},
         true,
         1234,
         1231},
        // Past the size, the balance and the seed store are read wherever they stand.
        {"AMebibyteKeyBeforeTheSave",
         "[notes]\nlong = " + std::string(1'048'000, 'x') + "\n" + validFile(),
         {},
         false,
         1234,
         1231},
        {"TenMegabytesBeforeTheSave",
         "[notes]\nlong = " + tenMegabytes + "\n" + validFile(),
         {},
         true,
         1234,
         1231},
        {"DuplicateSections",
         validFile() + "\n[seri]\nextra = 3\n[1]\nother = 4\n",
         {},
         false,
         1234,
         1231},
        // The first of two values is the one read, as a plain reader reads it; both stay.
        {"DuplicateKeys", validFile() + "[1]\ndiem = 2500\n", {}, false, 1234, 1231},
        {"DuplicateKeysInTwoCases", validFile() + "[1]\nDIEM = 7\n", {}, false, 1234, 1231},
        // A one-character typo: the balance under the broken header is in no known section.
        {"HeaderWithoutItsBracket", replaced(validFile(), "[1]", "[1"), {}, true, 999, 996},
        {"MarkInMidFile", replaced(validFile(), "[1]", "\xEF\xBB\xBF[1]"), {}, false, 1234, 1231},
        {"KeyWithoutValue", withDiem(""), {}, true, 999, 996},
        {"KeyWithoutEquals", replaced(validFile(), "diem = 1234", "diem"), {}, true, 999, 996},
        {"BalanceAsText", withDiem("lots"), {}, true, 999, 996},
        {"BalanceNaN", withDiem("nan"), {}, true, 999, 996},
        {"BalanceInfinite", withDiem("inf"), {}, true, 999, 996},
        {"BalanceTooLarge", withDiem("1e400"), {}, true, 999, 996},
        {"BalanceHex", withDiem("0x10"), {}, true, 999, 996},
        {"BalanceNegativeZero", withDiem("-0"), {}, false, 999, 996},
        {"BalanceNegative", withDiem("-250.5"), {}, false, -250.5, -253.5},
        {"WindowsLineEnds", replaced(validFile(), "\n", "\r\n"), {}, false, 1234, 1231},
        {"ByteOrderMark", "\xEF\xBB\xBF" + validFile(), {}, false, 1234, 1231},
        {"NoNewlineAtTheEnd", validFile().substr(0, validFile().size() - 1), {}, false, 1234, 1231},
        {"CutOffMidLine", validFile().substr(0, validFile().find("rr5") + 3), {}, true, 999, 1007},
        {"NoReadPermission", validFile(), chmodFile(0200), true, 999, 1007, true, true},
        {"NoWritePermission", validFile(), chmodFile(0444), false, 1234, 1231, true, true},
        // The balance stays in memory, unsaved, and the table can tell.
        {"ReadOnlyFolder", validFile(),
         [](const fs::path& d) {
             writeBytes(d / "data4.ini", validFile());
             ::chmod(d.c_str(), 0555);
         },
         false, 1234, 1231, false, true},
    };
}

// Runs f as the unprivileged user "nobody" in a child process, for permission cases that root
// would simply walk through, and returns the lines it reports. The rig is made before the
// rights are dropped: the child reads nothing of the checkout, which may lie in a folder that
// nobody may enter, and gets a data folder of its own. Nothing when that is not possible.
std::optional<std::vector<std::string>>
asNobody(const std::function<std::vector<std::string>(TableRig&)>& f) {
    int pipeFd[2];
    if (::pipe(pipeFd) != 0)
        return std::nullopt;
    (void)validFile(); // made as root, before the fork
    const pid_t pid = ::fork();
    if (pid < 0) { // no processes to be had (the browser build)
        ::close(pipeFd[0]);
        ::close(pipeFd[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(pipeFd[0]);
        const uid_t nobody = 65534;
        const gid_t nogroup = 65534;
        std::string out;
        {
            TableRig rig(9);
            if (::chown(rig.dataDir().c_str(), nobody, nogroup) != 0 ||
                ::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(nobody) != 0)
                ::_exit(3);
            try {
                for (const auto& line : f(rig))
                    out += line + "\n";
            } catch (const std::exception& e) {
                out += std::string("threw: ") + e.what() + "\n";
            }
        }
        if (::write(pipeFd[1], out.data(), out.size()) < 0)
            ::_exit(4);
        ::_exit(0);
    }
    ::close(pipeFd[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFd[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 3)
        return std::nullopt;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (WEXITSTATUS(status) != 0)
        lines.push_back("the child run failed");
    return lines;
}

class BadSaveFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadSaveFile, StartsPlaysATurnAndLosesNothing) {
    const BadFile& c = GetParam();
    std::vector<std::string> faults;
    if (c.needsPermissions && ::geteuid() == 0) {
        if (auto lines = asNobody([&](TableRig& rig) { return playOn(c, rig); })) {
            std::cout << "[ note ] running as root: " << c.name << " ran as user nobody\n";
            faults = *lines;
        } else {
            std::cout << "[ note ] running as root and cannot become nobody: " << c.name
                      << " runs with root's rights, where permissions do not bite\n";
            BadFile asRoot = c;
            asRoot.kept = false;
            asRoot.balance = 1234;
            asRoot.afterTurn = 1231;
            asRoot.saves = true;
            TableRig rig(9);
            faults = playOn(asRoot, rig);
        }
    } else {
        TableRig rig(9);
        faults = playOn(c, rig);
    }
    for (const auto& f : faults)
        ADD_FAILURE() << c.name << ": " << f;
}

INSTANTIATE_TEST_SUITE_P(Reliability, BadSaveFile, testing::ValuesIn(badFiles()),
                         [](const testing::TestParamInfo<BadFile>& p) {
                             return std::string(p.param.name);
                         });

// Where the seed store cannot be written at the first start, every landing would fail its check
// and restart the table: the game does not start, and says where and why.
TEST(FirstStart, ASeedStoreThatCannotBeWrittenStopsTheStartNamingTheFolderAndTheReason) {
    auto startError = [](TableRig& rig) -> std::vector<std::string> {
        try {
            rig.start();
        } catch (const SaveFileError& e) {
            return {e.what()};
        }
        return {"the table started"};
    };
    {
        TableRig rig(9);
        fs::create_directories(rig.dataDir() / "data4.ini");
        EXPECT_EQ(startError(rig),
                  std::vector<std::string>{"cannot create the seed store in " +
                                           rig.dataDir().string() + ": data4.ini is a folder"});
    }
    if (FullDisk::kAvailable) {
        TableRig rig(9);
        const FullDisk full(100);
        EXPECT_EQ(startError(rig),
                  std::vector<std::string>{"cannot create the seed store in " +
                                           rig.dataDir().string() + ": File too large"});
    }
    if (::geteuid() == 0) {
        const auto lines = asNobody([&](TableRig& rig) {
            ::chmod(rig.dataDir().c_str(), 0555);
            auto out = startError(rig);
            out.push_back(rig.dataDir().string());
            ::chmod(rig.dataDir().c_str(), 0755);
            return out;
        });
        if (lines) {
            ASSERT_EQ(lines->size(), 2u);
            EXPECT_EQ(lines->at(0),
                      "cannot create the seed store in " + lines->at(1) + ": Permission denied");
        } else {
            std::cout << "[ note ] cannot become nobody: the read-only folder goes untried\n";
        }
    }
}

// One turn with a stake of 5 on the gourd; returns the balance after the open press.
double playTurn(TableRig& rig) {
    EXPECT_TRUE(shakeAndLand(rig));
    stakeOn(rig, 2, Symbol::bau);
    EXPECT_TRUE(openAfterLock(rig));
    EXPECT_TRUE(runUntilNoChips(rig));
    EXPECT_TRUE(runUntilReadyToShake(rig));
    return rig.state().diemluu;
}

TEST(SaveFileWrite, AFailedWriteKeepsTheOldFileTheTableKnowsAndTheNextOpenPressSaves) {
    if (!FullDisk::kAvailable)
        GTEST_SKIP() << "no full disk to be had in this build";
    TableRig rig(31);
    rig.start();
    std::string before;
    ASSERT_TRUE(readWholeFile(rig.saveFile(), before));
    double first = 0;
    {
        const FullDisk full; // the disk fills up mid-play
        first = playTurn(rig);
        EXPECT_TRUE(rig.table().save().balanceUnsaved());
    }
    std::string after;
    ASSERT_TRUE(readWholeFile(rig.saveFile(), after));
    EXPECT_EQ(after, before) << "a failed write touched the file";
    EXPECT_NE(first, 999); // a stake of 5 never pays back exactly 5

    const double second = playTurn(rig);
    EXPECT_FALSE(rig.table().save().balanceUnsaved());
    IniFile ini;
    ini.open(rig.saveFile());
    EXPECT_EQ(ini.readNumber(kBalanceSection, kBalanceKey, -1), second);
    EXPECT_EQ(rig.table().restarts(), 0);
}

} // namespace
} // namespace six::test
