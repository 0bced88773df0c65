// The scripted random source, the scripted table and the seed-store helpers.
#include "support/ScriptedRig.h"

#include "common/SaveFile.h"
#include "outcome/Base64.h"
#include "outcome/SeedTransforms.h"
#include "runtime/IniFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace six::test {

// Feeds tests scripted random draws, and builds and edits the ini files that hold a seed store. A
// reseed raises a flag that the next draw consumes, so a scripted draw is recorded with whether a
// reseed came since the draw before. The rig puts its own random source under the table before a
// test starts it. The store helpers go through IniFile, except where file order or dropping a line
// calls for the raw text.
void ScriptedRandom::reseed() {
    reseeded_ = true;
    Random::reseed();
}

// The reseed flag is consumed even by an unscripted draw, so that reseed is not credited to a
// later scripted one. Unscripted draws leave no record.
std::int64_t ScriptedRandom::integer(std::int64_t lo, std::int64_t hi) {
    const bool reseeded = std::exchange(reseeded_, false);
    if (answers_.empty())
        return Random::integer(lo, hi);
    ranges.emplace_back(lo, hi);
    reseededBefore.push_back(reseeded);
    const std::int64_t v = answers_.front();
    answers_.pop_front();
    EXPECT_TRUE(v >= lo && v <= hi) << v << " asked for [" << lo << ", " << hi << "]";
    return v;
}

// Appends to answers still queued and clears only the records. A pending reseed flag survives, so
// a reseed just before this call counts for the first scripted draw.
void ScriptedRandom::script(const std::vector<std::int64_t>& answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
    ranges.clear();
    reseededBefore.clear();
}

// rig_ must be built first: clock refers into it, and random is built on clock.
ScriptedRig::ScriptedRig(LocalTime time) : rig_(99, time), clock(rig_.clock), random(clock) {
    rig_.useRulesRandom(random);
}

double writeStore(const std::filesystem::path& file, const GroupSums& sums) {
    IniFile ini;
    ini.open(file);
    std::string digits;
    for (int g = 0; g < kSeedGroups; ++g) {
        const int sum = sums[static_cast<size_t>(g)];
        // The third group's first bit is "ee1", always 1; the others fill from the front.
        for (int b = 0; b < kBitsPerGroup; ++b)
            ini.writeNumber(kSeedSection, seedBitKey(g, b), b < sum ? 1 : 0);
        // Sums 1 2 3 0 1 2 3 0 give "12301230": the first check covers 12, the second 301230.
        digits += std::to_string(sum);
    }
    const double sauso = std::stod(digits);
    ini.writeNumber(kSeedSection, kSeedKey, sauso);
    ini.writeNumber(kSeedSection, kFirstCheckKey,
                    firstPartTransform(std::stod(digits.substr(0, 2))));
    ini.writeText(kSeedSection, kSecondCheckKey,
                  base64Encode(formatNumber(secondPartTransform(std::stod(digits.substr(2))))));
    ini.writeNumber(kBalanceSection, kBalanceKey, 500);
    EXPECT_TRUE(ini.close());
    return sauso;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> fileKeys(const std::filesystem::path& file) {
    std::vector<std::string> keys;
    std::istringstream in(fileText(file));
    std::string line, section;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = line.substr(0, eq);
        // A name of blanks only finds npos, and npos + 1 is 0, so it becomes empty.
        key.erase(key.find_last_not_of(" \t") + 1);
        keys.push_back(section + "/" + key);
    }
    return keys;
}

double readKey(const std::filesystem::path& file, const std::string& key) {
    IniFile ini;
    ini.open(file);
    const double v = ini.readNumber(kSeedSection, key, 0);
    ini.close();
    return v;
}

void writeKey(const std::filesystem::path& file, const std::string& key, const std::string& value) {
    IniFile ini;
    ini.open(file);
    ini.writeText(kSeedSection, key, value);
    EXPECT_TRUE(ini.close());
}

// Drops the key's line from every section, not just the seed section. Lines without '=' get an
// empty name and so stay for any non-empty key.
void removeKey(const std::filesystem::path& file, const std::string& key) {
    std::istringstream in(fileText(file));
    std::string out, line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        std::string name = eq == std::string::npos ? "" : line.substr(0, eq);
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name != key)
            out += line + "\n";
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << out;
}

} // namespace six::test
