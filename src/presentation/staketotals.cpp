// The stake totals on the squares.
#include "presentation/staketotals.h"

#include "presentation/OverlayText.h"
#include "presentation/wholeNumberText.h"
#include "turn/Square.h"

namespace six {

Staketotals::Staketotals() : TableEntity(Kind::staketotals) {
    depth = kOverlayDepth;
}

void Staketotals::onUpdate() {
    watch_.look(state());
}

void Staketotals::onDraw(Canvas& canvas) {
    // Nothing is drawn until watch_, which is shown the table state on every update, reports its
    // turn as on.
    if (!watch_.turnOn())
        return;
    for (Symbol s : kSymbols) {
        const Square& square = Square::of(table(), s);
        if (square.datdiem <= 0)
            continue;
        const Shape region = square.shape();
        // Canvas y grows downward, so with centre.y 300 and halfH 40 the text starts kOverlayInset
        // below 260.
        const double top = region.centre.y - region.halfH + kOverlayInset;
        drawShadowedText(canvas, Font::Large, wholeNumberText(square.datdiem), kStakeInk,
                         region.centre.x, top);
    }
}

} // namespace six
