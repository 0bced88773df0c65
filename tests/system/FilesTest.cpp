// The system's file work: nothing is made or opened through a planted name or link, what is
// written is what is put in place, a second name never replaces a file, one lock at a time, and
// a process that is gone is told from one that runs.
#include "system/Files.h"

#include "support/TableFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace six::sys {
namespace {

namespace fs = std::filesystem;

// Checks the system's file layer on real files in temporary folders, and its process lookup on
// this process and a made-up id. Refusals are judged by the result, mostly by the error code too,
// and then by what is left on disk. File contents are read back here through the standard streams,
// so the layer under test does not vouch for itself. Tests that need second names, working locks
// or process lookup skip where the system lacks them.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(FilesTest, NothingIsMadeOrOpenedThroughWhatIsAlreadyThere) {
    test::TempDir dir;
    const fs::path file = dir.path() / "file";
    const fs::path link = dir.path() / "link";
    const fs::path target = dir.path() / "target";
    std::ofstream(file) << "old";
    // The link dangles, since target is never made. Any call that followed it while creating would
    // leave a target behind, which the exists check below would catch.
    fs::create_symlink(target, link);
    std::error_code ec;
    for (const fs::path& planted : {file, link}) {
        SCOPED_TRACE(planted.filename().string());
        EXPECT_FALSE(File::makeNew(planted, std::nullopt, ec).isOpen());
        EXPECT_EQ(ec, std::errc::file_exists);
    }
    EXPECT_FALSE(File::openToRead(link, ec).isOpen());
    // This error shows that the link itself was refused. Following it would have reported a
    // missing file instead.
    EXPECT_EQ(ec, std::errc::too_many_symbolic_link_levels);
    EXPECT_FALSE(File::openOrMake(link, ec).isOpen());
    EXPECT_EQ(ec, std::errc::too_many_symbolic_link_levels);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(slurp(file), "old");
    EXPECT_EQ(lookAt(link, ec).type, EntryType::Link);
    EXPECT_EQ(lookAt(dir.path(), ec).type, EntryType::Folder);
    EXPECT_EQ(lookAt(target, ec).type, EntryType::Missing);
    // A missing entry is reported both ways: as a type and as an error.
    EXPECT_TRUE(ec);
}

TEST(FilesTest, AFileMadeWithPermissionsHasExactlyThem) {
    test::TempDir dir;
    // A umask of 077 would cut 0640 and 0604 down to 0600, so the modes asked for must hold
    // whatever the umask is. The file names are the decimal values: 384, 416 and 388.
    for (const unsigned permissions : {0600u, 0640u, 0604u}) {
        const fs::path path = dir.path() / std::to_string(permissions);
        std::error_code ec;
        ASSERT_TRUE(File::makeNew(path, permissions, ec).isOpen()) << ec.message();
        EXPECT_EQ(lookAt(path, ec).permissions, permissions);
        EXPECT_TRUE(lookAt(path, ec).ours);
    }
}

TEST(FilesTest, WhatIsWrittenIsWhatIsPutInPlaceAndReadBack) {
    test::TempDir dir;
    const fs::path tmp = dir.path() / "new";
    const fs::path path = dir.path() / "data";
    std::ofstream(path) << "old";
    std::error_code ec;
    File out = File::makeNew(tmp, std::nullopt, ec);
    ASSERT_TRUE(out.isOpen());
    const std::string bytes = "[1]\ndiem = 5\n" + std::string(100'000, 'x');
    // The order matters: the bytes are flushed and the file closed before the rename, so the final
    // name never stands for unfinished contents. The chain stops at the first step that fails.
    EXPECT_TRUE(out.writeAll(bytes, ec) && out.flushToDisk(ec) && out.close(ec));
    EXPECT_FALSE(out.isOpen());
    EXPECT_TRUE(replace(tmp, path, ec));
    EXPECT_FALSE(fs::exists(tmp));
    File in = File::openToRead(path, ec);
    ASSERT_TRUE(in.isOpen());
    EXPECT_TRUE(in.isRegular(ec));
    std::string head;
    EXPECT_TRUE(in.readUpTo(5, head, ec));
    EXPECT_EQ(head, "[1]\nd");
    std::string rest;
    // Reading goes on where the last read stopped. The size is an upper limit: of 100013 bytes
    // 100008 are left, and asking for 200026 still succeeds.
    EXPECT_TRUE(in.readUpTo(bytes.size() * 2, rest, ec));
    EXPECT_EQ(head + rest, bytes);

    // A failed replacement must leave the old file whole.
    EXPECT_FALSE(replace(dir.path() / "missing", path, ec));
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
    EXPECT_EQ(slurp(path), bytes);
}

TEST(FilesTest, ASecondNameNeverReplacesAFile) {
    test::TempDir dir;
    const fs::path a = dir.path() / "a";
    const fs::path b = dir.path() / "b";
    std::ofstream(a) << "a";
    std::error_code ec;
    if (!hardLink(a, dir.path() / "a2", ec))
        GTEST_SKIP() << "no second names here: " << ec.message();
    EXPECT_EQ(slurp(dir.path() / "a2"), "a");
    std::ofstream(b) << "b";
    // Unlike a rename, giving a second name must fail when that name is taken.
    EXPECT_FALSE(hardLink(a, b, ec));
    EXPECT_EQ(ec, std::errc::file_exists);
    EXPECT_EQ(slurp(b), "b");
    // Removing one name leaves the contents reachable through the other.
    EXPECT_TRUE(removeFile(dir.path() / "a2", ec));
    EXPECT_EQ(slurp(a), "a");
    EXPECT_FALSE(removeFile(dir.path(), ec)); // never a folder
    EXPECT_TRUE(fs::is_directory(dir.path()));
}

TEST(FilesTest, OneLockAtATimeUntilItsFileCloses) {
    if (!locksKeepOthersOut())
        GTEST_SKIP() << "this system's locks keep no one out";
    test::TempDir dir;
    const fs::path path = dir.path() / "lock";
    std::error_code ec;
    File first = File::openOrMake(path, ec);
    ASSERT_TRUE(first.isOpen());
    EXPECT_EQ(first.lockExclusively(ec), LockResult::Taken);
    // Both handles belong to this process, so the lock has to be tied to the open file. A lock
    // owned by the process would be granted twice.
    File second = File::openOrMake(path, ec);
    ASSERT_TRUE(second.isOpen());
    EXPECT_EQ(second.lockExclusively(ec), LockResult::HeldByAnother);
    // Closing is the only release: no unlock call is made, and the second handle, refused before,
    // can now take the lock.
    first.close(ec);
    EXPECT_EQ(second.lockExclusively(ec), LockResult::Taken);
}

TEST(FilesTest, AProcessThatIsGoneIsToldFromOneThatRuns) {
    EXPECT_GT(processId(), 0);
    // Holds even where gone processes cannot be found, so it is checked before the skip.
    EXPECT_FALSE(processIsGone(processId()));
    if (!findsGoneProcesses())
        GTEST_SKIP() << "this system cannot tell";
    // Far above any pid the kernel hands out: a writer killed long ago.
    EXPECT_TRUE(processIsGone(2147483000));
}

} // namespace
} // namespace six::sys
