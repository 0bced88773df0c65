// The save file "data4.ini": where it lives, its sections and keys, the rule of every access
// (open, make the access's reads and writes, close), and the hold one game keeps on its folder.
#pragma once

#include "runtime/IniFile.h"
#include "system/Files.h"

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace six {

inline constexpr const char* kSaveFileName = "data4.ini";
inline constexpr const char* kBalanceSection = "1";
inline constexpr const char* kBalanceKey = "diem";
inline constexpr const char* kSeedSection = "seri";
// The seed store's seed and its two check values, beside the 72 bits.
inline constexpr const char* kSeedKey = "sauso";
inline constexpr const char* kFirstCheckKey = "A1";
inline constexpr const char* kSecondCheckKey = "A2";
// The lock file beside the save file that one running game holds.
inline constexpr const char* kLockFileName = "data4.ini.lock";

// The eight groups of the seed store, in digit order, as keys ("k", "ww" ...) and as the state
// controller's field prefixes ("pq", "pw" ...).
inline constexpr int kSeedGroups = 8;
inline constexpr int kBitsPerGroup = 9;
inline constexpr std::array<std::string_view, kSeedGroups> kSeedKeyGroups = {
    "k", "ww", "ee", "rr", "tt", "yy", "uu", "ii"};
inline constexpr std::array<std::string_view, kSeedGroups> kSeedFieldGroups = {
    "pq", "pw", "pe", "pr", "pt", "py", "pu", "pi"};
// "k1" ... "ii9": group 0-7, bit 0-8.
std::string seedBitKey(int group, int bit);
// "pq1" ... "pi9".
std::string seedBitField(int group, int bit);

// The save file cannot serve a game at all: its folder cannot be made or used, another game
// holds it, or the seed store cannot be written at the first start. what() is one line for the
// player, naming the folder or file and the reason.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveFile {
public:
    explicit SaveFile(std::filesystem::path dataDir);

    const std::filesystem::path& path() const { return path_; }

    // One access: opens the file, runs f(ini), closes it. Returns whether the close wrote
    // whatever had to be written (lastFailure() says why not).
    template <class F> bool access(F&& f) {
        IniFile ini;
        ensureFolder();
        ini.open(path_, &keys());
        f(ini);
        readEveryNumber(ini);
        return finish(ini);
    }

    // The table room start: read "diem"; 0 becomes 999 in the file; read it again. A balance
    // whose write failed is the one kept instead (its write is tried again first), so a table
    // restart does not fall back to an older balance.
    double loadBalance();
    // The open press: write "diem". Returns false when the write failed: the old file stays,
    // the balance is kept here as unsaved, and the next write tries again.
    bool writeBalance(double balance);
    // Whether the last balance an open press wrote is held only in memory, its write failed.
    bool balanceUnsaved() const { return unsaved_.has_value(); }
    // At quit: one more try for an unsaved balance. Returns false when it is still unsaved
    // after it, and then says so on standard error.
    bool saveUnsavedBalance();
    // The copy of the save file last kept aside in this run, because it could not be read.
    const std::optional<std::filesystem::path>& keptCopy() const { return keptCopy_; }
    // Why the last access could not write.
    const std::string& lastFailure() const { return failure_; }
    // The error for a write the game cannot do without: "cannot <what> in <folder>: <reason>".
    SaveFileError failure(const std::string& what) const;

    // The keys the game reads: section "1"'s balance and the 75 of the seed store, read however
    // long the file (IniFile::open).
    static const IniKeys& keys();

private:
    void ensureFolder() const;
    // Every number key of the file, read at every access: a text in one of them is seen, and
    // the file kept aside, before any write can carry that text into the game's own file.
    static void readEveryNumber(IniFile& ini);
    bool finish(IniFile& ini);
    std::filesystem::path path_;
    std::optional<double> unsaved_;
    std::optional<std::filesystem::path> keptCopy_;
    std::string failure_;
};

// One game on a data folder at a time: an exclusive lock on "data4.ini.lock" beside the save
// file and one on the folder itself, held for as long as this lives and released by the kernel
// when the process ends, however it ends. Taking it also clears the temporaries of writers killed
// mid-write. Throws SaveFileError when another game holds the folder, when the folder cannot be
// made or used, and when "data4.ini" is a symbolic link (the game writes its save file only as a
// regular file in its own folder).
class SaveFolderLock {
public:
    explicit SaveFolderLock(const std::filesystem::path& dataDir);
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

private:
    sys::File lock_;   // the lock file, locked
    sys::File folder_; // the data folder, locked
};

// Whether what the game writes in its data folder outlives the game: always on the desktop; on
// the page not while the browser keeps the folder in none of its stores (the page's save store
// says so as it changes). While it does not, the table marks its balance as not saved.
void setDataFolderKept(bool kept);
bool dataFolderKept();

// The per-user data folder: $XDG_DATA_HOME/sixsquares when that is an absolute path, else
// ~/.local/share/sixsquares. Throws SaveFileError when the system names none (no HOME).
std::filesystem::path defaultDataDir();

} // namespace six
