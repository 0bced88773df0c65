// The save file's balance accesses, the balance kept while it cannot be written, the data
// folder's place and the lock that keeps a second game off it.
#include "common/SaveFile.h"

#include "runtime/KeptCopies.h"
#include "support/Environment.h"
#include "support/FullDisk.h"
#include "support/TableFixture.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace six {
namespace {

namespace fs = std::filesystem;

double diemOnDisk(const SaveFile& save) {
    IniFile ini;
    ini.open(save.path());
    return ini.readNumber(kBalanceSection, kBalanceKey, -1);
}

TEST(SaveFileTest, RoomStartBalance) {
    struct Case {
        const char* file; // nullptr: no file
        double loaded;
    } cases[] = {{nullptr, 999},
                 {"[1]\ndiem = 0\n", 999},
                 {"[1]\ndiem = -40\n", -40},
                 {"[1]\ndiem = 1234\n", 1234},
                 {"[seri]\nsauso = 5\n", 999}};
    for (const auto& c : cases) {
        test::TempDir dir;
        SaveFile save(dir.path());
        if (c.file)
            std::ofstream(save.path()) << c.file;
        EXPECT_EQ(save.loadBalance(), c.loaded) << (c.file ? c.file : "no file");
        EXPECT_EQ(diemOnDisk(save), c.loaded);
    }
}

TEST(SaveFileTest, WriteBalanceKeepsOtherSectionsAndCreatesTheFolder) {
    test::TempDir dir;
    SaveFile save(dir.path() / "deeper");
    ASSERT_TRUE(
        save.access([](IniFile& ini) { ini.writeNumber(kSeedSection, kSeedKey, 12345678); }));
    ASSERT_TRUE(save.writeBalance(-7));
    IniFile ini;
    ini.open(save.path());
    EXPECT_EQ(ini.readNumber(kBalanceSection, kBalanceKey, 0), -7);
    EXPECT_EQ(ini.readNumber(kSeedSection, kSeedKey, 0), 12345678);
    ini.close();
}

TEST(SaveFileTest, SeedKeysAndFieldsAreNamedByGroupAndNumber) {
    EXPECT_EQ(seedBitKey(0, 0), "k1");
    EXPECT_EQ(seedBitKey(2, 0), "ee1");
    EXPECT_EQ(seedBitKey(7, 8), "ii9");
    EXPECT_EQ(seedBitField(0, 0), "pq1");
    EXPECT_EQ(seedBitField(7, 8), "pi9");
}

// A text where the game reads a number: the player's file is kept once, before the first write
// of the run, and the game's own file leaves the text out, so no later write keeps it again.
TEST(SaveFileTest, TextsWhereNumbersBelongAreKeptOnceAndLeftOut) {
    test::TempDir dir;
    SaveFile save(dir.path());
    const std::string original = "[seri]\nk1 = x\nA2 = kept as it is\n[1]\ndiem = lots\n";
    std::ofstream(save.path(), std::ios::binary) << original;
    // A first start: the seed store is written first (here only its seed), then the balance.
    ASSERT_TRUE(
        save.access([](IniFile& ini) { ini.writeNumber(kSeedSection, kSeedKey, 12345678); }));
    EXPECT_EQ(save.loadBalance(), 999);
    ASSERT_TRUE(save.writeBalance(5));
    std::string kept, now;
    ASSERT_TRUE(readWholeFile(dir.path() / "data4.ini.unreadable.1", kept));
    EXPECT_EQ(kept, original);
    EXPECT_FALSE(fs::exists(dir.path() / "data4.ini.unreadable.2"));
    ASSERT_TRUE(readWholeFile(save.path(), now));
    EXPECT_EQ(now, "[seri]\nA2 = kept as it is\nsauso = 12345678\n[1]\ndiem = 5\n");
}

// A save file over the size the game keeps in memory: whatever lies before or between them, the
// balance and the seed store are read; a file with lines past that size is kept aside once,
// and the game's own file reads back whole, so the next writes keep nothing more.
TEST(SaveFileTest, ASaveOverTheSizeLimitKeepsWhatTheGameReads) {
    const std::string store = "[seri]\nk1 = 1\nsauso = 12345678\nA1 = 5\nA2 = abc\n";
    const std::string balance = "[1]\ndiem = 5000\n";
    const std::string key = "[notes]\nlong = " + std::string(1'048'500, 'x') + "\n";
    const std::string line = std::string(10 << 20, ';') + "\n";
    std::string manyKeys;
    for (int i = 0; i < 100'000; ++i)
        manyKeys += "x" + std::to_string(i) + " = 1\n";
    struct Case {
        const char* name;
        std::string text;
        bool kept; // some of it is not read: only the game's keys are, past the size
    } cases[] = {
        {"a long key in front", key + store + balance, false},
        {"a ten-megabyte line in front", line + store + balance, true},
        {"between the sections", store + key + key + balance, true},
        {"many keys in the seed store", "[seri]\n" + manyKeys + store.substr(7) + balance, true},
    };
    for (const auto& [name, text, kept] : cases) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        SaveFile save(dir.path());
        std::ofstream(save.path(), std::ios::binary) << text;
        EXPECT_EQ(save.loadBalance(), 5000);
        for (int press = 0; press < 3; ++press)
            ASSERT_TRUE(save.writeBalance(4000 - press));
        std::string copy, now;
        EXPECT_EQ(readWholeFile(dir.path() / "data4.ini.unreadable.1", copy), kept);
        EXPECT_TRUE(!kept || copy == text);
        EXPECT_FALSE(fs::exists(dir.path() / "data4.ini.unreadable.2"));
        ASSERT_TRUE(readWholeFile(save.path(), now));
        EXPECT_LE(now.size(), kMaxIniBytes + 1000);
        EXPECT_TRUE(scanIni(now, &SaveFile::keys()).whole);
        IniFile ini;
        ini.open(save.path(), &SaveFile::keys());
        EXPECT_EQ(ini.readNumber(kBalanceSection, kBalanceKey, 0), 3998);
        EXPECT_EQ(ini.readNumber(kSeedSection, kSeedKey, 0), 12345678);
        EXPECT_EQ(ini.readNumber(kSeedSection, "k1", 0), 1);
        EXPECT_EQ(ini.readText(kSeedSection, kSecondCheckKey, ""), "abc");
        ini.close();
    }
}

// The prune of old kept copies never takes the last copy of a seed store, nor the newest copy
// whose balance could be read.
TEST(SaveFileTest, ThePruneKeepsTheLastCopyOfAStoreAndOfAReadableBalance) {
    const std::string broken = "[seri]\nsauso = 22222222\n[1\ndiem = 1\n";
    const std::pair<const char*, std::string> cases[] = {
        {"another seed store", "[seri]\nsauso = 11111111\n[1\ndiem = 1\n"},
        {"a readable balance", "[seri]\nsauso = 22222222\n[1]\ndiem = 5000\n"},
    };
    for (const auto& [name, first] : cases) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        SaveFile save(dir.path());
        std::ofstream(dir.path() / "data4.ini.unreadable.1") << first;
        for (int n = 2; n <= kKeptCopies + 3; ++n) {
            std::ofstream(save.path(), std::ios::trunc) << broken;
            ASSERT_TRUE(save.writeBalance(7));
            ASSERT_EQ(save.keptCopy(), dir.path() / ("data4.ini.unreadable." + std::to_string(n)));
        }
        EXPECT_TRUE(fs::exists(dir.path() / "data4.ini.unreadable.1"));
        EXPECT_FALSE(fs::exists(dir.path() / "data4.ini.unreadable.2"));
        EXPECT_FALSE(fs::exists(dir.path() / "data4.ini.unreadable.3"));
        EXPECT_TRUE(fs::exists(dir.path() / "data4.ini.unreadable.4"));
    }
}

// A full disk mid-play: the balance stays in memory, a table restart keeps it, the next write
// and the one at quit try again.
TEST(SaveFileTest, ABalanceThatCannotBeWrittenIsKeptAndTriedAgain) {
    if (!test::FullDisk::kAvailable)
        GTEST_SKIP() << "no full disk to be had in this build";
    test::TempDir dir;
    SaveFile save(dir.path());
    ASSERT_EQ(save.loadBalance(), 999);
    {
        test::FullDisk full;
        EXPECT_FALSE(save.writeBalance(1200));
        EXPECT_TRUE(save.balanceUnsaved());
        EXPECT_EQ(save.lastFailure(), "File too large");
        EXPECT_EQ(save.loadBalance(), 1200); // a table restart does not go back to 999
        EXPECT_FALSE(save.writeBalance(1300));
        EXPECT_FALSE(save.saveUnsavedBalance());
        EXPECT_TRUE(save.balanceUnsaved());
    }
    EXPECT_EQ(diemOnDisk(save), 999); // the old file whole, and nothing left beside it
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);

    EXPECT_TRUE(save.saveUnsavedBalance()); // at quit, once the disk has room again
    EXPECT_FALSE(save.balanceUnsaved());
    EXPECT_EQ(diemOnDisk(save), 1300);
    EXPECT_TRUE(save.saveUnsavedBalance()); // nothing left to save
}

// With no place of the user's to keep it in, the game says so rather than saving elsewhere.
TEST(SaveFileTest, TheDataFolderIsTheUsersOrNoneAtAll) {
    const test::ScopedEnv home("HOME", "/home/player");
    const test::ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(defaultDataDir(), fs::path("/home/player/.local/share/sixsquares"));
    const test::ScopedEnv noHome("HOME", nullptr);
    try {
        ADD_FAILURE() << "a data folder without a home: " << defaultDataDir();
    } catch (const SaveFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot find the data folder: neither HOME nor an absolute XDG_DATA_HOME is "
                  "set; name one with --data-dir");
    }
}

TEST(SaveFolderLockTest, OneGameHoldsTheFolderUntilItEnds) {
    if (!sys::locksKeepOthersOut())
        GTEST_SKIP() << "in the page, the page's own lock keeps a second tab off the save";
    test::TempDir dir;
    {
        const SaveFolderLock first(dir.path());
        try {
            const SaveFolderLock second(dir.path());
            ADD_FAILURE() << "a second game took the folder";
        } catch (const SaveFileError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "another game is already playing on " + (dir.path() / "data4.ini").string());
        }
    }
    const SaveFolderLock afterwards(dir.path()); // released with its holder
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "data4.ini.lock"));
}

// Whatever becomes of the lock file while a game plays, a second game is refused.
TEST(SaveFolderLockTest, NoOneStealsTheFolderThroughItsLockFile) {
    if (!sys::locksKeepOthersOut())
        GTEST_SKIP() << "in the page, the page's own lock keeps a second tab off the save";
    const std::pair<const char*, void (*)(const fs::path& lock)> cases[] = {
        {"deleted", [](const fs::path& lock) { fs::remove(lock); }},
        {"renamed", [](const fs::path& lock) { fs::rename(lock, lock.string() + ".old"); }},
        {"replaced",
         [](const fs::path& lock) {
             std::ofstream(lock.string() + ".new") << "";
             fs::rename(lock.string() + ".new", lock);
         }},
    };
    for (const auto& [name, steal] : cases) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        const SaveFolderLock first(dir.path());
        steal(dir.path() / "data4.ini.lock");
        try {
            const SaveFolderLock second(dir.path());
            ADD_FAILURE() << "a second game took the folder";
        } catch (const SaveFileError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "another game is already playing on " + (dir.path() / "data4.ini").string());
        }
    }
}

// The lock goes with its game however the game ends, SIGKILL included.
TEST(SaveFolderLockTest, AGameKilledOutrightLeavesTheFolderFree) {
    if (!sys::locksKeepOthersOut())
        GTEST_SKIP() << "in the page, the page's own lock keeps a second tab off the save";
    test::TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const SaveFolderLock held(dir.path());
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_THROW(SaveFolderLock(dir.path()), SaveFileError); // held while the game runs
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_NO_THROW(SaveFolderLock(dir.path()));
}

TEST(SaveFolderLockTest, AFolderThatCannotServeIsRefusedNamingItAndTheReason) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& dir);
        const char* sub; // the data folder, inside the temporary one
        std::string message;
    } cases[] = {
        {"a file for the folder", [](const fs::path& d) { std::ofstream(d / "data") << "x"; },
         "data", "cannot use the data folder {}: it is a file, not a folder"},
        {"a file above the folder", [](const fs::path& d) { std::ofstream(d / "data") << "x"; },
         "data/deeper", "cannot use the data folder {}: Not a directory"},
        {"a link for the lock file",
         [](const fs::path& d) { fs::create_symlink("/nonexistent", d / "data4.ini.lock"); }, "",
         "cannot use the data folder {}: data4.ini.lock is a symbolic link"},
        {"a link for the save file",
         [](const fs::path& d) { fs::create_symlink("/tmp/elsewhere.ini", d / "data4.ini"); }, "",
         "{}/data4.ini is a symbolic link; the game keeps its save file only as a regular file "
         "in its data folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        c.make(dir.path());
        const fs::path folder = *c.sub ? dir.path() / c.sub : dir.path();
        std::string want = c.message;
        want.replace(want.find("{}"), 2, folder.string());
        try {
            const SaveFolderLock lock(folder);
            ADD_FAILURE() << "the folder was taken";
        } catch (const SaveFileError& e) {
            EXPECT_EQ(std::string(e.what()), want);
        }
    }
}

TEST(SaveFolderLockTest, TakingTheFolderClearsTheTemporariesOfDeadWriters) {
    if (!sys::findsGoneProcesses())
        GTEST_SKIP() << "the page cannot find a writer gone";
    test::TempDir dir;
    const auto dead = dir.path() / "data4.ini.tmp2147483000.Ab3dE6gH9jK1";
    const auto alive =
        dir.path() / ("data4.ini.tmp" + std::to_string(::getppid()) + ".Ab3dE6gH9jK1");
    std::ofstream(dead) << "[1]\n";
    std::ofstream(alive) << "[1]\n";
    const SaveFolderLock lock(dir.path());
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive));
}

} // namespace
} // namespace six
