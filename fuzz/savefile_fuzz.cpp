// The whole save path on arbitrary bytes as "data4.ini": the seed store loaded (or made), the
// table room's balance load, an open press's write and the integrity check, as the game makes
// them. The bytes may ask for long runs of one byte (see expanded()), so a short input reaches
// every size limit. Beyond crashes it checks, against a plain INI reader of its own (not the
// game's scanner):
// - the seed store and the balance the game loads are the ones the plain reader reads;
// - the file is kept aside (byte for byte, once) exactly when the plain reader finds a line it
//   cannot read or a text where the game reads a number; past the size limit, at least then;
// - every other value and every comment the plain reader read is still there afterwards
//   (within the limit);
// - the game's own file reads back whole with the balance written, keeps the seed store, and
//   settles: another write of the same balance gives the same bytes and keeps nothing.
#include "common/GameState.h"
#include "common/SaveFile.h"
#include "outcome/check_nhap_nhay.h"
#include "outcome/day_nhap_nhay.h"
#include "runtime/Clock.h"
#include "runtime/IniFile.h"
#include "runtime/Random.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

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

// The input with each "\xFF\xFF" HI LO C turned into (HI * 256 + LO) * 64 bytes C (up to 4 MiB
// from five bytes), 1.25 MiB of such runs at most: past every limit, and still quick to run.
constexpr size_t kMaxExpanded = (1 << 20) + (1 << 18);
std::string expanded(const std::string& input) {
    std::string out;
    for (size_t i = 0; i < input.size(); ++i) {
        if (input.compare(i, 2, "\xFF\xFF") == 0 && i + 4 < input.size()) {
            const size_t count = (static_cast<unsigned char>(input[i + 2]) * 256u +
                                  static_cast<unsigned char>(input[i + 3])) *
                                 64u;
            out.append(std::min(count, kMaxExpanded - std::min(kMaxExpanded, out.size())),
                       input[i + 4]);
            i += 4;
        } else {
            out += input[i];
        }
    }
    return out;
}

using Key = std::pair<std::string, std::string>;

// What a plain INI reader reads, on the rules of runtime/IniScanner.h, written apart from it.
struct Plain {
    std::map<Key, std::string> values; // the first of each key, names in lower case
    std::map<Key, size_t> lineLength;  // the length of the line each value was read from
    bool bad = false;                  // a line it cannot read
    std::vector<std::string> comments; // the comment lines, trimmed, in their order
};

Plain plainRead(const std::string& text) {
    const std::string mark = "\xEF\xBB\xBF";
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        return s;
    };
    auto trim = [](const std::string& s) {
        size_t b = 0, e = s.size();
        while (b < e && (s[b] == ' ' || s[b] == '\t'))
            ++b;
        while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
            --e;
        return s.substr(b, e - b);
    };
    Plain p;
    std::optional<std::string> section = "";
    size_t i = 0;
    while (i <= text.size()) {
        size_t e = i;
        while (e < text.size() && text[e] != '\r' && text[e] != '\n')
            ++e;
        std::string line = text.substr(i, e - i);
        const size_t length = line.size();
        i = e + (e < text.size() && text.compare(e, 2, "\r\n") == 0 ? 2 : 1);
        if (line.rfind(mark, 0) == 0)
            line.erase(0, mark.size());
        const std::string t = trim(line);
        if (length > six::kMaxIniBytes) { // too long to be read
            p.bad = true;
            if (!t.empty() && t[0] == '[')
                section.reset();
            continue;
        }
        if (line.find('\0') != std::string::npos) {
            p.bad = true;
            continue;
        }
        if (!t.empty() && (t[0] == ';' || t[0] == '#'))
            p.comments.push_back(t);
        if (t.empty() || t[0] == ';' || t[0] == '#')
            continue;
        if (t[0] == '[') {
            const size_t close = t.find(']');
            const std::string name = close == std::string::npos ? "" : trim(t.substr(1, close - 1));
            p.bad = p.bad || name.empty();
            section = name.empty() ? std::nullopt : std::optional(lower(name));
            continue;
        }
        const size_t eq = t.find('=');
        if (eq == std::string::npos || trim(t.substr(0, eq)).empty()) {
            p.bad = true;
            continue;
        }
        if (!section)
            continue;
        const Key key{*section, lower(trim(t.substr(0, eq)))};
        if (p.values.emplace(key, trim(t.substr(eq + 1))).second)
            p.lineLength[key] = length;
    }
    return p;
}

// The keys the game reads as numbers: the balance, the 72 bits, the seed and the first check.
const std::set<Key>& numberKeys() {
    static const std::set<Key> keys = [] {
        std::set<Key> k{{six::kBalanceSection, six::kBalanceKey},
                        {six::kSeedSection, six::kSeedKey},
                        {six::kSeedSection, "a1"}};
        for (int g = 0; g < six::kSeedGroups; ++g)
            for (int b = 0; b < six::kBitsPerGroup; ++b)
                k.emplace(six::kSeedSection, six::seedBitKey(g, b));
        return k;
    }();
    return keys;
}

// The 75 values of the seed store as the game reads them: numbers (a text reads as 0) and the
// second check's text.
std::map<std::string, std::string> seedStore(const fs::path& file) {
    six::IniFile ini;
    ini.open(file, &six::SaveFile::keys());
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
    const std::string input = expanded(std::string(reinterpret_cast<const char*>(data), size));
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder(), ec))
        fs::remove_all(e.path(), ec);
    six::SaveFile save(folder());
    std::ofstream(save.path(), std::ios::binary | std::ios::trunc) << input;
    const fs::path kept = folder() / "data4.ini.unreadable.1";

    const Plain plain = plainRead(input);
    const bool large = input.size() > six::kMaxIniBytes;
    // The plain reading of a key the game reads past the size limit too (its line short enough).
    auto plainValue = [&](const Key& key) -> std::optional<std::string> {
        const auto it = plain.values.find(key);
        if (it == plain.values.end())
            return std::nullopt;
        return it->second;
    };
    auto comparable = [&](const Key& key) {
        const auto it = plain.lineLength.find(key);
        return !large || it == plain.lineLength.end() || it->second + 2 <= six::kMaxKeptLine;
    };
    bool textInNumbers = false;
    for (const Key& key : numberKeys())
        if (const auto v = plainValue(key))
            textInNumbers = textInNumbers || !six::parseNumber(*v);
    const Key seedKey{six::kSeedSection, six::kSeedKey};
    const Key balanceKey{six::kBalanceSection, six::kBalanceKey};
    const double storedSeed = six::parseNumber(plainValue(seedKey).value_or("0")).value_or(0);
    const double storedBalance = six::parseNumber(plainValue(balanceKey).value_or("0")).value_or(0);

    // The game's accesses, in the order of a start and a turn.
    six::FixedClock clock;
    six::Random random(clock, size);
    six::GameState state;
    six::SeedBits bits{};
    six::day_nhap_nhay(save, state, random, bits);
    if (comparable(seedKey) && storedSeed != 0 && state.tao_day != storedSeed)
        fault("the seed loaded is not the one the file holds");
    const auto store = seedStore(save.path());
    const double balance = save.loadBalance();
    if (comparable(balanceKey) && balance != (storedBalance != 0 ? storedBalance : 999))
        fault("the balance loaded is not the one the file holds");
    if (!save.writeBalance(balance - 1))
        fault("a write failed");
    six::check_nhap_nhay(save, state, random);

    const std::string written = bytesOf(save.path());
    six::IniFile ini;
    ini.open(save.path(), &six::SaveFile::keys());
    if (ini.readNumber(six::kBalanceSection, six::kBalanceKey, 0) != balance - 1)
        fault("the balance does not read back");
    ini.close();
    if (!six::scanIni(written, &six::SaveFile::keys()).whole || !ini.readCleanly())
        fault("the game's own file does not read back whole");
    if (seedStore(save.path()) != store)
        fault("the seed store changed");

    const bool wasKept = fs::exists(kept);
    if ((plain.bad || textInNumbers) && !wasKept)
        fault("a file not read whole was not kept");
    if (!large && wasKept && !plain.bad && !textInNumbers)
        fault("a file read whole was kept");
    if (wasKept && bytesOf(kept) != input)
        fault("the kept copy is not the file");
    if (fs::exists(folder() / "data4.ini.unreadable.2"))
        fault("the file was kept twice");
    if (!large) {
        const Plain after = plainRead(written);
        for (const auto& [key, value] : plain.values) {
            const bool newStore = key.first == six::kSeedSection && storedSeed == 0;
            if (key == balanceKey || newStore ||
                (numberKeys().count(key) && !six::parseNumber(value)))
                continue;
            const auto it = after.values.find(key);
            if (it == after.values.end() || it->second != value)
                fault("a value that was read is lost");
        }
        if (after.comments != plain.comments)
            fault("a comment is lost");
    }

    if (!save.writeBalance(balance - 1) || bytesOf(save.path()) != written)
        fault("the file does not settle");
    if (fs::exists(folder() / "data4.ini.unreadable.2"))
        fault("the game's own file was kept aside");
    return 0;
}
