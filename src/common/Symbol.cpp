// Spellings and numberings of the symbols and chips.
#include "common/Symbol.h"

#include <stdexcept>

namespace six {

// Indexed by the enum's value, so the words must stand in the order of Symbol.
std::string_view symbolWord(Symbol s) {
    static constexpr std::array<std::string_view, kSymbolCount> w = {"bau", "cua", "tom",
                                                                     "ca",  "nai", "ga"};
    return w[idx(s)];
}

std::string_view dieWord(Symbol s) {
    static constexpr std::array<std::string_view, kSymbolCount> w = {"bau", "cua",  "tom",
                                                                     "ca",  "tron", "ech"};
    return w[idx(s)];
}

// Counts from 1 in enum order: 5 gives kSymbols[4], which is nai; 0 and 7 throw.
Symbol symbolFromFirstResultNumber(int t) {
    if (t < 1 || t > kSymbolCount)
        throw std::out_of_range("first-result symbol number out of range");
    return kSymbols[static_cast<size_t>(t - 1)];
}

// Inverts kSymbolsByChipCode by search, since idx(s) + 1 would swap the last two: ga stands at
// place 4 and gets 5, while its idx is 5.
int chipSymbolCode(Symbol s) {
    for (size_t i = 0; i < kSymbolsByChipCode.size(); ++i)
        if (kSymbolsByChipCode[i] == s)
            return static_cast<int>(i) + 1;
    throw std::out_of_range("a symbol without a chip code");
}

Kind squareKind(Symbol s) {
    static constexpr std::array<Kind, kSymbolCount> k = {
        Kind::iconbau, Kind::iconcua, Kind::icontom, Kind::iconca, Kind::iconnai, Kind::iconga};
    return k[idx(s)];
}

// at() throws for a die outside 0 to 2, negatives included.
std::string_view dieSuffix(int die) {
    static constexpr std::array<std::string_view, kDiceCount> s = {"_t", "_30", "_50"};
    return s.at(static_cast<size_t>(die));
}

// Needs the chip kinds adjacent and in value order in Kind: index 2 lands on chip5k. The index
// must be 0 to 8.
Kind chipKind(int chipIndex) {
    return static_cast<Kind>(static_cast<int>(Kind::chip1k) + chipIndex);
}

std::string chipImageName(int chipIndex) {
    return "chip" + std::string(kindName(chipKind(chipIndex)));
}

std::string stakeCounterName(int chipIndex, Symbol s) {
    return "so" + std::string(kindName(chipKind(chipIndex))) + std::string(symbolWord(s));
}

} // namespace six
