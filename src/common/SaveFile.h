// The save file "data4.ini": where it lives, its sections and keys, and the rule of every
// access: open, make the access's reads and writes, close.
#pragma once

#include "runtime/IniFile.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace six {

inline constexpr const char* kSaveFileName = "data4.ini";
inline constexpr const char* kBalanceSection = "1";
inline constexpr const char* kBalanceKey = "diem";
inline constexpr const char* kSeedSection = "seri";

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

class SaveFile {
public:
    explicit SaveFile(std::filesystem::path dataDir);

    const std::filesystem::path& path() const { return path_; }

    // One access: opens the file, runs f(ini), closes it. Returns whether the close wrote
    // whatever had to be written.
    template <class F> bool access(F&& f) {
        IniFile ini;
        ensureFolder();
        ini.open(path_);
        f(ini);
        return finish(ini);
    }

    // The table room start: read "diem"; 0 becomes 999 in the file; read it again.
    double loadBalance();
    // The open press: write "diem". Returns false when the write failed (the old file stays).
    bool writeBalance(double balance);

private:
    void ensureFolder() const;
    bool finish(IniFile& ini);
    std::filesystem::path path_;
};

// The per-user data folder: $XDG_DATA_HOME/sixsquares, else ~/.local/share/sixsquares.
std::filesystem::path defaultDataDir();

} // namespace six
