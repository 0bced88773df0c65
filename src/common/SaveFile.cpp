// The save file's balance accesses, its place on disk and the lock on its folder.
#include "common/SaveFile.h"

#include "runtime/KeptCopies.h"
#include "runtime/StaleTemporaries.h"
#include "system/UserFolders.h"

#include <cmath>
#include <cstdio>
#include <system_error>

namespace six {

namespace fs = std::filesystem;

std::string seedBitKey(int group, int bit) {
    return std::string(kSeedKeyGroups.at(static_cast<size_t>(group))) + std::to_string(bit + 1);
}

std::string seedBitField(int group, int bit) {
    return std::string(kSeedFieldGroups.at(static_cast<size_t>(group))) + std::to_string(bit + 1);
}

namespace {
bool dataKept = true;
} // namespace

void setDataFolderKept(bool kept) {
    dataKept = kept;
}

bool dataFolderKept() {
    return dataKept;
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

const IniKeys& SaveFile::keys() {
    static const IniKeys all = [] {
        IniKeys k{{kBalanceSection, kBalanceKey},
                  {kSeedSection, kSeedKey},
                  {kSeedSection, foldedName(kFirstCheckKey)},
                  {kSeedSection, foldedName(kSecondCheckKey)}};
        for (int g = 0; g < kSeedGroups; ++g)
            for (int b = 0; b < kBitsPerGroup; ++b)
                k.emplace(kSeedSection, seedBitKey(g, b));
        return k;
    }();
    return all;
}

namespace {

// What of a save file the prune looks at: its seed and whether its balance reads as a number.
struct Held {
    double seed = 0;
    bool balance = false;
};

Held heldIn(const fs::path& file) {
    IniFile ini;
    ini.open(file, &SaveFile::keys());
    Held h;
    h.seed = ini.readNumber(kSeedSection, kSeedKey, 0);
    h.balance = !std::isnan(ini.readNumber(kBalanceSection, kBalanceKey, std::nan("")));
    return h;
}

// A kept copy older than the newest few stays while it is the only copy of its seed store, or
// the newest copy whose balance can be read: a copy is never the last place of either.
bool precious(const fs::path& save, const fs::path& copy, const std::vector<fs::path>& newer) {
    const Held held = heldIn(copy);
    bool seedElsewhere = held.seed == 0 || heldIn(save).seed == held.seed;
    bool balanceNewer = false;
    for (const fs::path& n : newer) {
        const Held other = heldIn(n);
        seedElsewhere = seedElsewhere || other.seed == held.seed;
        balanceNewer = balanceNewer || other.balance;
    }
    return !seedElsewhere || (held.balance && !balanceNewer);
}

} // namespace

bool SaveFile::finish(IniFile& ini) {
    const bool ok = ini.close();
    failure_ = ok ? std::string() : ini.failure();
    if (ini.keptAs()) {
        keptCopy_ = ini.keptAs();
        pruneKeptCopies(path_, [&](const fs::path& copy, const std::vector<fs::path>& newer) {
            return precious(path_, copy, newer);
        });
        std::fprintf(stderr, "sixsquares: %s could not be read whole; kept it as %s\n",
                     path_.string().c_str(), ini.keptAs()->string().c_str());
    }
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
    auto unusable = [&](const std::string& why) {
        lock_ = sys::File();
        return SaveFileError("cannot use the data folder " + dataDir.string() + ": " + why);
    };
    std::error_code ec;
    if (fs::exists(dataDir, ec) && !fs::is_directory(dataDir, ec))
        throw unusable("it is a file, not a folder");
    fs::create_directories(dataDir, ec);
    if (ec)
        throw unusable(ec.message());

    lock_ = sys::File::openOrMake(lock, ec);
    const std::error_code error = ec;
    if (!lock_.isOpen() &&
        (error == std::errc::permission_denied || error == std::errc::read_only_file_system)) {
        // A folder we may not write to saves nothing, but a second game must still be told
        // apart: an existing lock file serves read-only, else the save file itself.
        lock_ = sys::File::openToRead(lock, ec);
        if (!lock_.isOpen())
            lock_ = sys::File::openToRead(save, ec);
    }
    if (!lock_.isOpen())
        throw unusable(error == std::errc::too_many_symbolic_link_levels
                           ? std::string(kLockFileName) + " is a symbolic link"
                           : error.message());
    switch (lock_.lockExclusively(ec)) {
    case sys::LockResult::Taken:
        break;
    case sys::LockResult::HeldByAnother:
        lock_ = sys::File();
        throw SaveFileError("another game is already playing on " + save.string());
    case sys::LockResult::Failed:
        throw unusable(ec.message());
    }
    // The folder itself is locked too: a lock file deleted, renamed or replaced while a game
    // plays would let a second game take a lock file of its own, never the folder. (Where the
    // folder cannot be opened or locked, as on some network file systems, the lock file serves
    // alone.)
    folder_ = sys::File::openFolder(dataDir, ec);
    if (folder_.isOpen() && folder_.lockExclusively(ec) == sys::LockResult::HeldByAnother) {
        lock_ = sys::File();
        folder_ = sys::File();
        throw SaveFileError("another game is already playing on " + save.string());
    }
    // A link in the save file's place may lead anywhere the player can write; the game does not
    // follow it, nor replace it with a file of its own.
    if (sys::lookAt(save, ec).type == sys::EntryType::Link) {
        lock_ = sys::File();
        folder_ = sys::File();
        throw SaveFileError(save.string() +
                            " is a symbolic link; the game keeps its save file only as a regular "
                            "file in its data folder");
    }
    removeStaleTemporaries(save);
}

fs::path defaultDataDir() {
    std::string why;
    if (auto dir = sys::userDataFolder(why))
        return *dir;
    throw SaveFileError("cannot find the data folder: " + why + "; name one with --data-dir");
}

} // namespace six
