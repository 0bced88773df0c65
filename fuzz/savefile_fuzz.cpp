// The whole save path on arbitrary bytes as "data4.ini": the seed store loaded (or made), the
// table room's balance load, an open press's write and the integrity check, as the game makes
// them. Beyond crashes it checks what must hold for any file:
// - the balance written reads back, and the file reads back whole;
// - the seed store the game loaded is the one the file holds afterwards;
// - every value the parser understood is still there (the balance, a store made anew and texts
//   where numbers belong aside);
// - the file settles: another write of the same balance gives the same bytes;
// - a file not read whole, or with a text where a number belongs, is kept aside byte for byte
//   before anything is written, and no other file is ever kept.
#include "common/GameState.h"
#include "common/SaveFile.h"
#include "outcome/check_nhap_nhay.h"
#include "outcome/day_nhap_nhay.h"
#include "runtime/Clock.h"
#include "runtime/IniFile.h"
#include "runtime/Random.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const auto dir = [] {
        auto d = fs::temp_directory_path() / ("sixsquares-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    __builtin_trap();
}

std::string bytesOf(const fs::path& p) {
    std::string s;
    six::readWholeFile(p, s);
    return s;
}

std::string folded(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The keys the game reads as numbers: the balance, the 72 bits, the seed and the first check.
bool isNumberKey(const std::pair<std::string, std::string>& key) {
    static const std::set<std::pair<std::string, std::string>> numbers = [] {
        std::set<std::pair<std::string, std::string>> keys{
            {six::kBalanceSection, six::kBalanceKey},
            {six::kSeedSection, six::kSeedKey},
            {six::kSeedSection, folded(six::kFirstCheckKey)}};
        for (int g = 0; g < six::kSeedGroups; ++g)
            for (int b = 0; b < six::kBitsPerGroup; ++b)
                keys.emplace(six::kSeedSection, six::seedBitKey(g, b));
        return keys;
    }();
    return numbers.count({folded(key.first), folded(key.second)}) > 0;
}

// The values of a scanner's clean text: "[section]" and "key = value" lines only.
std::map<std::pair<std::string, std::string>, std::string> valuesOf(const std::string& clean) {
    std::map<std::pair<std::string, std::string>, std::string> out;
    std::istringstream in(clean);
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with('[')) {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t eq = line.find(" = ");
        out[{section, line.substr(0, eq)}] = line.substr(eq + 3);
    }
    return out;
}

// The 75 values of the seed store as the game reads them: numbers (a text reads as 0) and the
// second check's text.
std::map<std::string, std::string> seedStore(const fs::path& file) {
    six::IniFile ini;
    ini.open(file);
    std::map<std::string, std::string> out;
    auto number = [&](const std::string& key) {
        out[key] = six::formatNumber(ini.readNumber(six::kSeedSection, key, 0));
    };
    for (int g = 0; g < six::kSeedGroups; ++g)
        for (int b = 0; b < six::kBitsPerGroup; ++b)
            number(six::seedBitKey(g, b));
    number(six::kSeedKey);
    number(six::kFirstCheckKey);
    out[six::kSecondCheckKey] = ini.readText(six::kSeedSection, six::kSecondCheckKey, "0");
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder(), ec))
        fs::remove_all(e.path(), ec);
    six::SaveFile save(folder());
    std::ofstream(save.path(), std::ios::binary | std::ios::trunc) << input;
    const fs::path kept = folder() / "data4.ini.unreadable.1";

    const six::IniScan scan = six::scanIni(input);
    const auto understood = valuesOf(scan.clean);
    double storedSeed = 0;
    bool textInNumbers = false;
    for (const auto& [key, value] : understood) {
        if (folded(key.first) == six::kSeedSection && folded(key.second) == six::kSeedKey)
            storedSeed = six::parseNumber(value).value_or(0);
        textInNumbers = textInNumbers || (isNumberKey(key) && !six::parseNumber(value));
    }

    // The game's accesses, in the order of a start and a turn.
    six::FixedClock clock;
    six::Random random(clock, size);
    six::GameState state;
    six::SeedBits bits{};
    six::day_nhap_nhay(save, state, random, bits);
    const auto store = seedStore(save.path());
    const double balance = save.loadBalance();
    if (!save.writeBalance(balance - 1))
        fault("a write failed");
    six::check_nhap_nhay(save, state, random);

    const std::string written = bytesOf(save.path());
    six::IniFile ini;
    ini.open(save.path());
    if (ini.readNumber(six::kBalanceSection, six::kBalanceKey, 0) != balance - 1)
        fault("the balance does not read back");
    ini.close();
    if (!six::scanIni(written).whole || !ini.readCleanly())
        fault("the game's own file does not read back whole");
    if (seedStore(save.path()) != store)
        fault("the seed store changed");
    ini.open(save.path());
    for (const auto& [key, value] : understood) {
        const bool balanceKey =
            folded(key.first) == six::kBalanceSection && folded(key.second) == six::kBalanceKey;
        const bool newStore = folded(key.first) == six::kSeedSection && storedSeed == 0;
        const bool textInANumber = isNumberKey(key) && !six::parseNumber(value);
        if (balanceKey || newStore || textInANumber)
            continue;
        if (ini.readText(key.first, key.second, "\n(missing)") != value)
            fault("a value that was read is lost");
    }
    ini.close();

    if (fs::exists(kept) != (!scan.whole || textInNumbers))
        fault(fs::exists(kept) ? "a file read whole was kept"
                               : "a file not read whole was not kept");
    if (fs::exists(kept) && bytesOf(kept) != input)
        fault("the kept copy is not the file");
    if (fs::exists(folder() / "data4.ini.unreadable.2"))
        fault("the file was kept twice");

    if (!save.writeBalance(balance - 1) || bytesOf(save.path()) != written)
        fault("the file does not settle");
    if (fs::exists(folder() / "data4.ini.unreadable.2"))
        fault("the game's own file was kept aside");
    return 0;
}
