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

class Die final : public TableEntity {
public:
    // Timer 0, armed by the bowl's arrival work, throws the die.
    static constexpr int kThrowTimer = kDieThrowTimer;

    explicit Die(Kind k); // x1, x2 or x3

    void onCreate() override;
    void onUpdate() override;
    void onTimer(int timer) override;
    void onOverlap(Entity& other) override;
    void dumpFields(nlohmann::json& out) const override;

    int dieIndex() const { return dieIndex_; } // 0 for x1, 1 for x2, 2 for x3
    // Moves the die to a new random spot around the plate, reseeding the shared source first.
    void ngaunhien_hot();

    double bankinh = 0; // last radius
    double t = 0;       // last angle, radians

private:
    void showFace();

    int dieIndex_;
    std::array<ImageId, kSymbolCount> faces_{};
};

} // namespace six
