// The multipliers on the winning squares.
#include "presentation/WinMarks.h"

#include "presentation/OverlayText.h"
#include "turn/Square.h"

#include <string>

namespace six {

WinMarks::WinMarks() : TableEntity(Kind::WinMarks) {
    depth = kOverlayDepth;
}

void WinMarks::onUpdate() {
    switch (watch_.look(state())) {
    case TurnWatch::Event::Open:
        for (Symbol s : kSymbols) {
            const int n = state().shown(s);
            multipliers_[idx(s)] = n > 0 ? n + 1 : 0;
        }
        break;
    case TurnWatch::Event::Shake:
        multipliers_.fill(0);
        break;
    case TurnWatch::Event::None:
        break;
    }
}

void WinMarks::onDraw(Canvas& canvas) {
    for (Symbol s : kSymbols) {
        const int m = multipliers_[idx(s)];
        if (m == 0)
            continue;
        const Shape region = Square::of(table(), s).shape();
        const double top = region.centre.y + region.halfH - kOverlayInset - kMarkHeight;
        drawShadowedText(canvas, Font::Points, "\u00d7" + std::to_string(m), kWinInk,
                         region.centre.x, top);
    }
}

} // namespace six
