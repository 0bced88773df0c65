// Feeds arbitrary bytes to the save-file reader as "data4.ini" and runs every access the game
// makes of it: the balance load with its write, and the reads of the seed store.
#include "common/SaveFile.h"
#include "runtime/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& folder() {
    static const auto dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("sixsquares-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    six::SaveFile save(folder());
    {
        std::ofstream out(save.path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    save.access([](six::IniFile& ini) {
        for (int g = 0; g < six::kSeedGroups; ++g)
            for (int b = 0; b < six::kBitsPerGroup; ++b)
                (void)ini.readNumber(six::kSeedSection, six::seedBitKey(g, b), 0);
        (void)ini.readNumber(six::kSeedSection, "sauso", 0);
        (void)ini.readNumber(six::kSeedSection, "A1", 0);
        (void)ini.readText(six::kSeedSection, "A2", "0");
    });
    const double balance = save.loadBalance();
    save.writeBalance(balance - 1);
    // What was written must read back as written.
    six::IniFile ini;
    ini.open(save.path());
    if (ini.readNumber(six::kBalanceSection, six::kBalanceKey, 0) != balance - 1)
        __builtin_trap();
    ini.close();
    return 0;
}
