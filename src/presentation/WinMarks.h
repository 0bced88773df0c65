// Our own addition, presentation only: from the open press to the next shake each winning
// square shows what it pays back, "x2", "x3" or "x4" (n + 1 for a symbol on n dice).
#pragma once

#include "common/TableEntity.h"
#include "presentation/TurnWatch.h"

#include <array>

namespace six {

class WinMarks final : public TableEntity {
public:
    WinMarks();

    // Takes the multipliers at the open press and drops them at the shake press.
    void onUpdate() override;
    // The multiplier on each winning square, at its lower edge.
    void onDraw(Canvas& canvas) override;

    // The multiplier shown on each square, 0 for none, by symbol.
    const std::array<int, kSymbolCount>& multipliers() const { return multipliers_; }

private:
    TurnWatch watch_;
    std::array<int, kSymbolCount> multipliers_{};
};

} // namespace six
