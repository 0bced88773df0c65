// The Windows side of the file work, where it differs from POSIX: a replace waits out a program
// that holds the file a moment and gives up, the file whole, on one that keeps it; the lock keeps
// out a second game but not the reads of its own file; a folder named beyond ASCII holds a save;
// the user's folders follow %APPDATA% and %LOCALAPPDATA%.
#include "common/SaveFile.h"
#include "support/Environment.h"
#include "support/TableFixture.h"
#include "system/Files.h"
#include "system/UserFolders.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <windows.h>

namespace six::sys {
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

// Another program's hold on a file: open to read, sharing neither writes nor a rename over it
// (as an editor or a virus scanner may hold it).
HANDLE holdWithoutSharing(const fs::path& p) {
    return CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

struct HeldFile : ::testing::Test {
    test::TempDir dir;
    fs::path save = dir.path() / "data4.ini";
    fs::path next = dir.path() / "data4.ini.tmp1.AAAAAAAAAAAA";
    HANDLE hold = INVALID_HANDLE_VALUE;

    void SetUp() override {
        writeBytes(save, "old");
        writeBytes(next, "new");
        hold = holdWithoutSharing(save);
        ASSERT_NE(hold, INVALID_HANDLE_VALUE);
        // The fixture shows the fault: a plain rename over the held file is refused.
        ASSERT_FALSE(MoveFileExW(next.c_str(), save.c_str(), MOVEFILE_REPLACE_EXISTING));
    }
    void TearDown() override {
        if (hold != INVALID_HANDLE_VALUE)
            CloseHandle(hold);
    }
};

TEST_F(HeldFile, AReplaceWaitsForAProgramThatHoldsTheFileAMoment) {
    std::thread release([&] {
        Sleep(300);
        CloseHandle(std::exchange(hold, INVALID_HANDLE_VALUE));
    });
    std::error_code ec;
    const bool replaced = replace(next, save, ec);
    release.join();
    EXPECT_TRUE(replaced) << ec.message();
    EXPECT_EQ(slurp(save), "new");
    EXPECT_FALSE(fs::exists(next));
}

TEST_F(HeldFile, AReplaceGivesUpOnAProgramThatKeepsTheFileAndLeavesBothFilesWhole) {
    std::error_code ec;
    EXPECT_FALSE(replace(next, save, ec));
    EXPECT_TRUE(ec == std::errc::device_or_resource_busy || ec == std::errc::permission_denied)
        << ec.message();
    EXPECT_EQ(slurp(save), "old");
    EXPECT_EQ(slurp(next), "new");
}

TEST(WindowsFilesTest, TheLockKeepsOutASecondHolderButNotTheReadsOfItsFile) {
    test::TempDir dir;
    const fs::path file = dir.path() / "data4.ini";
    writeBytes(file, "[1]\ndiem = 5\n");
    std::error_code ec;
    File first = File::openOrMake(file, ec);
    ASSERT_EQ(first.lockExclusively(ec), LockResult::Taken) << ec.message();
    File second = File::openOrMake(file, ec);
    ASSERT_TRUE(second.isOpen()) << ec.message();
    EXPECT_EQ(second.lockExclusively(ec), LockResult::HeldByAnother);
    // A folder the game may only read is locked by its save file itself: the game still reads it.
    File reader = File::openToRead(file, ec);
    std::string bytes;
    EXPECT_TRUE(reader.readUpTo(100, bytes, ec)) << ec.message();
    EXPECT_EQ(bytes, "[1]\ndiem = 5\n");
    first = File();
    EXPECT_EQ(second.lockExclusively(ec), LockResult::Taken);
}

TEST(WindowsFilesTest, AFolderNamedBeyondAsciiHoldsTheSaveAndItsLock) {
    test::TempDir dir;
    const fs::path data = dir.path() / fs::path(u8"donn\u00e9es \u00df \u65e5\u672c");
    {
        const SaveFolderLock lock(data);
        EXPECT_THROW(SaveFolderLock{data}, SaveFileError);
        SaveFile save(data);
        EXPECT_EQ(save.loadBalance(), 999);
        EXPECT_TRUE(save.writeBalance(1234));
    }
    EXPECT_NE(slurp(data / "data4.ini").find("diem = 1234\n"), std::string::npos)
        << slurp(data / "data4.ini");
    EXPECT_EQ(slurp(data / "data4.ini").find('\r'), std::string::npos); // LF, as on POSIX
    SaveFile again(data);
    EXPECT_EQ(again.loadBalance(), 1234);
}

TEST(WindowsFilesTest, TheUsersFoldersFollowTheVariablesWhenAbsoluteElseTheSystemsOwn) {
    std::string why;
    {
        const test::ScopedEnv roaming("APPDATA", "C:\\players\\ana\\roaming");
        const test::ScopedEnv local("LOCALAPPDATA", "C:\\players\\ana\\local");
        EXPECT_EQ(userDataFolder(why), fs::path(L"C:\\players\\ana\\roaming\\sixsquares"));
        EXPECT_EQ(userCacheFolder(why), fs::path(L"C:\\players\\ana\\local\\sixsquares"));
    }
    const test::ScopedEnv relative("APPDATA", "roaming");
    const auto known = userDataFolder(why);
    ASSERT_TRUE(known) << why;
    EXPECT_TRUE(known->is_absolute()) << known->string();
    EXPECT_EQ(known->filename(), "sixsquares");
}

} // namespace
} // namespace six::sys
