// The six symbols in the tuple order bau, cua, tom, ca, nai, ga, with the other numberings and
// spellings the table uses, and the nine chip values.
#pragma once

#include "common/Kind.h"

#include <array>
#include <string>
#include <string_view>

namespace six {

enum class Symbol { bau, cua, tom, ca, nai, ga };

inline constexpr int kSymbolCount = 6;
inline constexpr std::array<Symbol, kSymbolCount> kSymbols = {Symbol::bau, Symbol::cua, Symbol::tom,
                                                              Symbol::ca,  Symbol::nai, Symbol::ga};

inline constexpr size_t idx(Symbol s) {
    return static_cast<size_t>(s);
}

// The word in weights, ranks, squares, return flags and stake counters: bau cua tom ca nai ga.
std::string_view symbolWord(Symbol s);
// The word in die flags and counts, where the deer is "tron" and the rooster "ech".
std::string_view dieWord(Symbol s);
// The first result numbers the symbols 1 bau, 2 cua, 3 tom, 4 ca, 5 deer, 6 rooster.
Symbol symbolFromFirstResultNumber(int t);
// The flying chips' symbol codes: the symbol at place i has code i + 1, so 1 bau, 2 cua, 3 tom,
// 4 ca, 5 rooster, 6 deer. The chips take the symbols in this order.
inline constexpr std::array<Symbol, kSymbolCount> kSymbolsByChipCode = {
    Symbol::bau, Symbol::cua, Symbol::tom, Symbol::ca, Symbol::ga, Symbol::nai};
int chipSymbolCode(Symbol s);
// The betting square of a symbol (iconbau ... iconnai).
Kind squareKind(Symbol s);

// The three dice; die-flag suffixes _t, _30 and _50.
inline constexpr int kDiceCount = 3;
// The timer of a die that the bowl's arrival work arms to throw it.
inline constexpr int kDieThrowTimer = 0;
std::string_view dieSuffix(int die);

// Chip values 1, 2, 5, 10, 20, 50, 100, 200, 500 and their buttons 1k ... 500k.
inline constexpr int kChipCount = 9;
inline constexpr std::array<int, kChipCount> kChipValues = {1, 2, 5, 10, 20, 50, 100, 200, 500};
Kind chipKind(int chipIndex);
// The image given to a chip of this value ("chip5k").
std::string chipImageName(int chipIndex);
// The stake counter of a chip value and symbol ("so5kcua").
std::string stakeCounterName(int chipIndex, Symbol s);

} // namespace six
