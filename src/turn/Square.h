// A betting square (iconbau ... iconnai): a release over it stakes the selected chip.
#pragma once

#include "common/Symbol.h"
#include "common/TableEntity.h"

#include <cstdint>

namespace six {

class Square final : public TableEntity {
public:
    explicit Square(Symbol s);

    // Stakes the selected chip while betting is open (else the shake-first notice).
    void onPointerRelease() override;
    void dumpFields(nlohmann::json& out) const override;

    Symbol symbol() const { return symbol_; }
    // The square of a symbol on a table: the one way to reach a square.
    static Square& of(const TableAccess& table, Symbol s) {
        return static_cast<Square&>(table.square(s));
    }

    double datdiem = 0; // points staked here in the current turn
    // The frame in which a house chip last raised this square's return flag (-1: never).
    std::int64_t flagRaisedFrame = -1;
    // Our own presentation: how many stakes have come to rest here since the shake, so each
    // takes the next place in the square's pile (not a field of the rules, not dumped).
    int piled = 0;

private:
    Symbol symbol_;
};

} // namespace six
