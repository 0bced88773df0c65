// Our own addition, presentation only: from the open press to the next shake each staked square
// shows its own result, on a green pill what it paid back with its multiplier ("×3 +30" for 10 on
// a symbol on two dice), on a red one the stake it lost ("−10"). A square nobody staked shows
// nothing, whatever the dice.
#pragma once

#include "common/TableEntity.h"
#include "presentation/TurnWatch.h"

#include <array>
#include <string>

namespace six {

// "×3 +30" for a win, "−10" for a loss.
std::string squareResultText(int multiplier, double result);

class WinMarks final : public TableEntity {
public:
    WinMarks();

    // Takes the multipliers at the open press and drops them at the shake press.
    void onUpdate() override;
    // The result on each staked square, in its lower right corner.
    void onDraw(Canvas& canvas) override;

    // The multiplier shown on each square, 0 for none, by symbol.
    const std::array<int, kSymbolCount>& multipliers() const { return multipliers_; }
    // Each square's result, by symbol: what it paid back, the stake it lost as a negative
    // figure, 0 where nothing was staked.
    const std::array<double, kSymbolCount>& results() const { return results_; }

private:
    TurnWatch watch_;
    std::array<int, kSymbolCount> multipliers_{};
    std::array<double, kSymbolCount> results_{};
};

} // namespace six
