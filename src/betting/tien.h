// A flying chip: a stake on its way to a square, a lost stake going to the house, a house chip
// bringing a win, or a chip returning to the player.
#pragma once

#include <array>

#include "core/Symbol.h"
#include "core/TableEntity.h"

namespace six {

class Tien final : public TableEntity {
public:
    Tien() : TableEntity(Kind::tien) {}

    void onCreate() override;
    void onUpdate() override;
    void onTimer(int timer) override;
    void onOverlap(Entity& other) override;
    void dumpFields(nlohmann::json& out) const override;

    double vitri = 0; // 0 new, 1 house chip, 2 stake chip, 3 returning
    double bayve = 0; // symbol code of a house chip
    double bayvex = 0; // target: the position of the chip's square
    double bayvey = 0;
    // The 54 stake counters so1kbau ... so500kga: counters[chip][symbol].
    std::array<std::array<double, kSymbolCount>, kChipCount> counters{};
};

} // namespace six
