// The stake totals on the squares.
#include "presentation/StakeTotals.h"

#include "presentation/OverlayText.h"
#include "presentation/WholeNumberText.h"
#include "turn/Square.h"

namespace six {

StakeTotals::StakeTotals() : TableEntity(Kind::StakeTotals) {
    depth = kOverlayDepth;
}

void StakeTotals::onUpdate() {
    watch_.look(state());
}

void StakeTotals::onDraw(Canvas& canvas) {
    if (!watch_.turnUnderWay())
        return;
    for (Symbol s : kSymbols) {
        const Square& square = Square::of(table(), s);
        if (square.datdiem <= 0)
            continue;
        const Shape region = square.shape();
        const double top = region.centre.y - region.halfH + kOverlayInset;
        drawShadowedText(canvas, Font::Large, wholeNumberText(square.datdiem), kStakeInk,
                         region.centre.x, top);
    }
}

} // namespace six
