// A die (x1, x2, x3): scattered around the plate each turn, showing its face of the result.
#pragma once

#include "common/Symbol.h"
#include "common/TableEntity.h"

#include <array>
#include <optional>

namespace six {

// The symbol a die shows by its flags: tested bau, cua, tom, ca, nai, ga, a later match winning;
// nothing when none of the die's flags is 1.
std::optional<Symbol> shownSymbol(const GameState& state, int die);

// Our own presentation: whether the dice are drawn over the flying chips, not under them. While
// the bowl stands at home and chips are on the table (the payout after an open press), chips to
// and from the house cross the plate; the dice are then drawn in front of them, so no chip ever
// hides a face of the result. At any other time the dice are drawn at their own depth, under the
// bowl and the bet prompt.
bool diceOverChips(const TableAccess& table);

class Die final : public TableEntity {
public:
    // Timer 0, armed by the bowl's arrival work, throws the die.
    static constexpr int kThrowTimer = kDieThrowTimer;

    explicit Die(Kind k); // x1, x2 or x3

    // Thrown once where the layout laid it, without an angle of its own.
    void onCreate() override;
    // Shows the face of the symbol its flags give.
    void onUpdate() override;
    // The throw of a turn; die 1 also turns all three by one angle.
    void onTimer(int timer) override;
    // The higher-numbered die of an overlapping pair is thrown again.
    void onOverlap(Entity& other) override;
    void dumpFields(nlohmann::json& out) const override;
    // Its face where the layout's depth puts it, unless the dice are drawn over the chips.
    void onDraw(Canvas& canvas) override;

    // Moves the die to a new random spot around the plate, reseeding the shared source first.
    void ngaunhien_hot();

    double bankinh = 0; // last radius
    double t = 0;       // last angle, radians

private:
    // The face image of this die's flags (unchanged when none is set).
    void showFace();

    int dieIndex_; // 0 for x1, 1 for x2, 2 for x3
    std::array<ImageId, kSymbolCount> faces_{};
};

} // namespace six
