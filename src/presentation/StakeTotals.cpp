// The stake totals on the squares.
#include "presentation/StakeTotals.h"

#include "presentation/OverlayText.h"
#include "presentation/Pill.h"
#include "presentation/WholeNumberText.h"
#include "turn/Square.h"

namespace six {

StakeTotals::StakeTotals() : TableEntity(Kind::StakeTotals) {
    depth = kOverlayDepth;
}

void StakeTotals::onDraw(Canvas& canvas) {
    // A square's total stays from its first stake until the next shake clears it, so the
    // stakes can be read against the turn's results after the open press.
    for (Symbol s : kSymbols) {
        const Square& square = Square::of(table(), s);
        if (square.datdiem <= 0)
            continue;
        drawOnPillLeftOf(canvas, table(), PillInk::Stake, Font::Large,
                         wholeNumberText(square.datdiem), kStakeInk, square.x + kPillRight,
                         square.y + kStakeY);
    }
}

} // namespace six
