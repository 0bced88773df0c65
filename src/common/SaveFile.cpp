// The save file's balance accesses, its place on disk and the lock on its folder.
#include "common/SaveFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace six {

namespace fs = std::filesystem;

std::string seedBitKey(int group, int bit) {
    return std::string(kSeedKeyGroups.at(static_cast<size_t>(group))) + std::to_string(bit + 1);
}

std::string seedBitField(int group, int bit) {
    return std::string(kSeedFieldGroups.at(static_cast<size_t>(group))) + std::to_string(bit + 1);
}

SaveFile::SaveFile(fs::path dataDir) : path_(std::move(dataDir) / kSaveFileName) {}

void SaveFile::ensureFolder() const {
    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
}

void SaveFile::readEveryNumber(IniFile& ini) {
    (void)ini.readNumber(kBalanceSection, kBalanceKey, 0);
    for (int g = 0; g < kSeedGroups; ++g)
        for (int b = 0; b < kBitsPerGroup; ++b)
            (void)ini.readNumber(kSeedSection, seedBitKey(g, b), 0);
    (void)ini.readNumber(kSeedSection, kSeedKey, 0);
    (void)ini.readNumber(kSeedSection, kFirstCheckKey, 0);
}

bool SaveFile::finish(IniFile& ini) {
    const bool ok = ini.close();
    failure_ = ok ? std::string() : ini.failure();
    if (ini.keptAs())
        std::fprintf(stderr, "sixsquares: %s could not be read whole; kept it as %s\n",
                     path_.string().c_str(), ini.keptAs()->string().c_str());
    return ok;
}

SaveFileError SaveFile::failure(const std::string& what) const {
    return SaveFileError("cannot " + what + " in " + path_.parent_path().string() + ": " +
                         failure_);
}

double SaveFile::loadBalance() {
    if (unsaved_) {
        const double kept = *unsaved_;
        writeBalance(kept);
        return kept;
    }
    double balance = 0;
    const bool saved = access([&](IniFile& ini) {
        if (ini.readNumber(kBalanceSection, kBalanceKey, 0) == 0)
            ini.writeNumber(kBalanceSection, kBalanceKey, 999);
        balance = ini.readNumber(kBalanceSection, kBalanceKey, 0);
    });
    if (!saved)
        writeBalance(balance); // one more try, and the balance is held as unsaved
    return balance;
}

bool SaveFile::writeBalance(double balance) {
    if (access([&](IniFile& ini) { ini.writeNumber(kBalanceSection, kBalanceKey, balance); })) {
        unsaved_.reset();
        return true;
    }
    if (!unsaved_)
        std::fprintf(stderr,
                     "sixsquares: could not save the balance in %s: %s; the game keeps it and "
                     "tries again at the next open press and at quit\n",
                     path_.string().c_str(), failure_.c_str());
    unsaved_ = balance;
    return false;
}

bool SaveFile::saveUnsavedBalance() {
    if (!unsaved_ || writeBalance(*unsaved_))
        return true;
    std::fprintf(stderr, "sixsquares: the balance %s is not saved: cannot write %s: %s\n",
                 formatNumber(*unsaved_).c_str(), path_.string().c_str(), failure_.c_str());
    return false;
}

SaveFolderLock::SaveFolderLock(const fs::path& dataDir) {
    const fs::path save = dataDir / kSaveFileName;
    const fs::path lock = dataDir / kLockFileName;
    auto release = [&] {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    };
    auto unusable = [&](const std::string& why) {
        release();
        return SaveFileError("cannot use the data folder " + dataDir.string() + ": " + why);
    };
    std::error_code ec;
    if (fs::exists(dataDir, ec) && !fs::is_directory(dataDir, ec))
        throw unusable("it is a file, not a folder");
    fs::create_directories(dataDir, ec);
    if (ec)
        throw unusable(ec.message());

    fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    const int error = errno;
    if (fd_ < 0 && (error == EACCES || error == EROFS)) {
        // A folder we may not write to saves nothing, but a second game must still be told
        // apart: an existing lock file serves read-only, else the save file itself.
        fd_ = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd_ < 0)
            fd_ = ::open(save.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    }
    if (fd_ < 0)
        throw unusable(error == ELOOP ? std::string(kLockFileName) + " is a symbolic link"
                                      : std::generic_category().message(error));
#ifndef __EMSCRIPTEN__
    // (In the page, one tab at a time holds the save: the page's own lock sees to it.)
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int lockError = errno;
        if (lockError == EWOULDBLOCK) {
            release();
            throw SaveFileError("another game is already playing on " + save.string());
        }
        throw unusable(std::generic_category().message(lockError));
    }
#endif
    // A link in the save file's place may lead anywhere the player can write; the game does not
    // follow it, nor replace it with a file of its own.
    struct stat st {};
    if (::lstat(save.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        release();
        throw SaveFileError(save.string() +
                            " is a symbolic link; the game keeps its save file only as a regular "
                            "file in its data folder");
    }
    removeStaleTemporaries(save);
}

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

fs::path defaultDataDir() {
    // A relative XDG_DATA_HOME is no place at all: it would follow the current folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "sixsquares";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "sixsquares";
    return fs::current_path() / "sixsquares-data";
}

} // namespace six
