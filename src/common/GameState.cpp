// Names and dumps of the game-state record.
#include "common/GameState.h"

#include <nlohmann/json.hpp>

namespace six {

// Builds the dump names of the record's fields and pairs each name with its field in a single
// walk. The read-only dump and the writable lookup both go through that walk, so a new field has
// to be added there to be seen by either. Names must stay unique: the lookup keeps the first
// match, while the dump would overwrite the earlier value.
std::string flagName(int die, Symbol s) {
    return std::string(dieWord(s)) + std::string(dieSuffix(die));
}
std::string countName(Symbol s) {
    return "t" + std::string(dieWord(s));
}
std::string weightName(Symbol s) {
    return "gan" + std::string(symbolWord(s));
}
std::string rankName(Symbol s) {
    return weightName(s) + "_ra";
}
std::string returnFlagName(Symbol s) {
    return "bay" + std::string(symbolWord(s));
}

// The flags hold 0 or 1, so a symbol on the first and third dice gives 1 + 0 + 1 = 2.
int GameState::shown(Symbol s) const {
    double n = 0;
    for (int d = 0; d < kDiceCount; ++d)
        n += flag(d, s);
    return static_cast<int>(n);
}

namespace {

// One walk over the record serves the dump and the lookup by name.
template <class State, class F> void walk(State& st, F&& f) {
    for (int d = 0; d < kDiceCount; ++d)
        for (Symbol s : kSymbols)
            f(flagName(d, s), st.flags[static_cast<size_t>(d)][idx(s)]);
    f("solanxoc", st.solanxoc);
    f("solanxoc_du", st.solanxoc_du);
    f("so_luong_trat", st.so_luong_trat);
    f("chuky", st.chuky);
    f("van_trung", st.van_trung);
    f("racongi", st.racongi);
    for (Symbol s : kSymbols)
        f(countName(s), st.counts[idx(s)]);
    f("tongbaucua", st.tongbaucua);
    for (Symbol s : kSymbols)
        f(weightName(s), st.gan[idx(s)]);
    for (Symbol s : kSymbols)
        f(rankName(s), st.gan_ra[idx(s)]);
    f("tao_day", st.tao_day);
    f("dungquay", st.dungquay);
    f("chomo", st.chomo);
    f("diemluu", st.diemluu);
    f("dosau", st.dosau);
    for (Symbol s : kSymbols)
        f(returnFlagName(s), st.bay[idx(s)]);
}

} // namespace

void GameState::forEachField(const std::function<void(const std::string&, double)>& f) const {
    walk(*this, [&](const std::string& name, const double& v) { f(name, v); });
}

// The walk cannot stop early, so found guards the first match. The pointer aims into this record
// and is valid only while the record lives.
double* GameState::field(std::string_view name) {
    double* found = nullptr;
    walk(*this, [&](const std::string& n, double& v) {
        if (!found && n == name)
            found = &v;
    });
    return found;
}

nlohmann::json GameState::dump() const {
    // The json object sorts its keys, so the dump comes out by name, not in the walk's order.
    nlohmann::json j = nlohmann::json::object();
    forEachField([&](const std::string& name, double v) { j[name] = v; });
    return j;
}

} // namespace six
