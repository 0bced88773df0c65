// The seed store's integrity check: "sauso", the number rebuilt from "A1" and "A2", and the
// seed in memory must agree; otherwise a fresh eight-digit seed and a table restart.
#include "outcome/check_nhap_nhay.h"

#include "common/GameState.h"
#include "common/SaveFile.h"
#include "outcome/Base64.h"
#include "outcome/SeedTransforms.h"
#include "runtime/Random.h"

namespace six {

namespace {

// "A2": Base64 of a decimal text; anything else gives a part of 0.
double secondPartFrom(const std::string& stored) {
    const auto text = base64Decode(stored);
    if (!text)
        return 0;
    const auto number = parseNumber(*text);
    return number ? secondPartInverse(*number) : 0;
}

// Eight digits, the first and third from 1 to 9, the others from 0 to 9.
double freshSeed(Random& random) {
    random.reseed();
    double seed = 0;
    for (int digit = 0; digit < 8; ++digit) {
        const bool nonZero = digit == 0 || digit == 2;
        seed = seed * 10 + static_cast<double>(random.integer(nonZero ? 1 : 0, 9));
    }
    return seed;
}

} // namespace

bool check_nhap_nhay(SaveFile& save, GameState& state, Random& random) {
    double stored = 0;
    double first = 0;
    double second = 0;
    save.access([&](IniFile& ini) {
        stored = ini.readNumber(kSeedSection, kSeedKey, 0);
        first = firstPartInverse(ini.readNumber(kSeedSection, kFirstCheckKey, 0));
        second = secondPartFrom(ini.readText(kSeedSection, kSecondCheckKey, "0"));
    });
    // The first part's text loses the leading zeros that "sauso" lost.
    const double joined = parseNumber(formatNumber(first) + formatNumber(second)).value_or(0);
    const double seed = state.tao_day;
    const bool agree =
        joined != 0 && stored != 0 && seed != 0 && joined == stored && stored == seed;
    if (agree)
        return true;
    state.tao_day = freshSeed(random);
    return false;
}

} // namespace six
