// The seed store's load-or-create: reads "sauso"; with no store, draws 71 bits ("ee1" is always
// 1), writes them, "sauso" and the two check values; otherwise loads the 72 bits.
#include "outcome/day_nhap_nhay.h"

#include "common/GameState.h"
#include "outcome/Base64.h"
#include "outcome/SeedDigits.h"
#include "outcome/SeedTransforms.h"
#include "runtime/Random.h"

namespace six {

namespace {

void readBits(IniFile& ini, SeedBits& bits) {
    for (int g = 0; g < kSeedGroups; ++g)
        for (int b = 0; b < kBitsPerGroup; ++b)
            bits[static_cast<size_t>(g)][static_cast<size_t>(b)] =
                ini.readNumber(kSeedSection, seedBitKey(g, b), 0);
}

void createStore(IniFile& ini, GameState& state, Random& random, SeedBits& bits) {
    random.reseed(); // once, before the 71 drawn bits
    for (int g = 0; g < kSeedGroups; ++g)
        for (int b = 0; b < kBitsPerGroup; ++b) {
            const bool alwaysOne = g == 2 && b == 0; // "ee1" keeps the third digit off 0
            const double bit = alwaysOne ? 1 : static_cast<double>(random.integer(0, 1));
            ini.writeNumber(kSeedSection, seedBitKey(g, b), bit);
        }
    readBits(ini, bits);

    const std::string digits = seedDigitString(bits);
    ini.writeNumber(kSeedSection, kSeedKey, seedNumber(bits).value_or(0));
    // Characters 1-2 and 3-8; a leading "0" leaves the second digit alone.
    const double first = parseNumber(digits.substr(0, 2)).value_or(0);
    const double second = parseNumber(digits.substr(2)).value_or(0);
    ini.writeNumber(kSeedSection, kFirstCheckKey, firstPartTransform(first));
    ini.writeText(kSeedSection, kSecondCheckKey,
                  base64Encode(formatNumber(secondPartTransform(second))));
    state.tao_day = ini.readNumber(kSeedSection, kSeedKey, 0);
}

} // namespace

void day_nhap_nhay(SaveFile& save, GameState& state, Random& random, SeedBits& bits) {
    bool created = false;
    const bool written = save.access([&](IniFile& ini) {
        state.tao_day = ini.readNumber(kSeedSection, kSeedKey, 0);
        created = state.tao_day == 0;
        if (created)
            createStore(ini, state, random, bits);
        else
            readBits(ini, bits); // "A1" and "A2" wait for the integrity check
    });
    // A store that never reaches the file fails the check at every landing: the game could
    // not be played, so it does not start.
    if (created && !written)
        throw save.failure("create the seed store");
}

} // namespace six
