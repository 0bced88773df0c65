// The save file's balance accesses and its place on disk.
#include "common/SaveFile.h"

#include <cstdlib>
#include <system_error>

namespace six {

std::string seedBitKey(int group, int bit) {
    return std::string(kSeedKeyGroups.at(static_cast<size_t>(group))) + std::to_string(bit + 1);
}

std::string seedBitField(int group, int bit) {
    return std::string(kSeedFieldGroups.at(static_cast<size_t>(group))) + std::to_string(bit + 1);
}

SaveFile::SaveFile(std::filesystem::path dataDir) : path_(std::move(dataDir) / kSaveFileName) {}

void SaveFile::ensureFolder() const {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
}

bool SaveFile::finish(IniFile& ini) {
    return ini.close();
}

double SaveFile::loadBalance() {
    double balance = 0;
    access([&](IniFile& ini) {
        if (ini.readNumber(kBalanceSection, kBalanceKey, 0) == 0)
            ini.writeNumber(kBalanceSection, kBalanceKey, 999);
        balance = ini.readNumber(kBalanceSection, kBalanceKey, 0);
    });
    return balance;
}

bool SaveFile::writeBalance(double balance) {
    return access([&](IniFile& ini) { ini.writeNumber(kBalanceSection, kBalanceKey, balance); });
}

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "sixsquares";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "sixsquares";
    return std::filesystem::current_path() / "sixsquares-data";
}

} // namespace six
