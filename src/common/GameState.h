// The game-state record: every field that more than one entity of the table needs, all 64-bit
// reals (flags hold 0 or 1), with their start values. Families of fields that differ only by
// symbol or die are arrays; forEachField() and field() reach every field by its dump name.
#pragma once

#include "common/Symbol.h"

#include <array>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace six {

using PerSymbol = std::array<double, kSymbolCount>;

struct GameState {
    // Turn result: flags[die][symbol] is 1 when that die shows the symbol (bau_t ... ech_50).
    std::array<PerSymbol, kDiceCount> flags{};

    // Outcome schedule.
    double solanxoc = 0;
    double solanxoc_du = 0;
    double so_luong_trat = 0;
    double chuky = 2;
    double van_trung = 1;
    double racongi = 0;

    // Outcome working values: counts (tbau ... tech) and their weighted sum.
    PerSymbol counts{};
    double tongbaucua = 0;

    // Symbol mappings: input weights (ganbau ... ganga) and output ranks (ganbau_ra ...).
    PerSymbol gan{};
    PerSymbol gan_ra{};

    // Seed.
    double tao_day = 0;

    // Turn cycle.
    double dungquay = 1;
    double chomo = 0;

    // Balance.
    double diemluu = 0;

    // Flying chips: depth counter and the return flags (baybau ... baynai).
    double dosau = 0;
    PerSymbol bay{};

    double& flag(int die, Symbol s) { return flags.at(static_cast<size_t>(die))[idx(s)]; }
    double flag(int die, Symbol s) const { return flags.at(static_cast<size_t>(die))[idx(s)]; }
    // The sum of a symbol's three die flags, 0 to 3.
    int shown(Symbol s) const;

    // Calls f(name, value) for every field, in the record's order.
    void forEachField(const std::function<void(const std::string&, double)>& f) const;
    // Points a dump name at its field; nullptr for an unknown name.
    double* field(std::string_view name);
    nlohmann::json dump() const;
};

// Field names of the families.
std::string flagName(int die, Symbol s); // "bau_t", "tron_30", "ech_50"
std::string countName(Symbol s);         // "tbau", "ttron", "tech"
std::string weightName(Symbol s);        // "ganbau" ... "ganga"
std::string rankName(Symbol s);          // "ganbau_ra" ... "ganga_ra"
std::string returnFlagName(Symbol s);    // "baybau" ... "baynai"

} // namespace six
