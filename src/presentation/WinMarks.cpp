// What each staked square brought back at the open press.
#include "presentation/WinMarks.h"

#include "presentation/OverlayText.h"
#include "presentation/Pill.h"
#include "presentation/WholeNumberText.h"
#include "turn/Payout.h"
#include "turn/Square.h"

#include <string>

namespace six {

// Keeps each square's outcome from the open press to the next shake. onUpdate fills two arrays
// indexed by symbol, and onDraw reads its figures from these, taking just the position from the
// square, so clearing the stake totals cannot alter a mark.
WinMarks::WinMarks() : TableEntity(Kind::WinMarks) {
    depth = kOverlayDepth;
}

void WinMarks::onUpdate() {
    switch (watch_.look(state())) {
    case TurnWatch::Event::Open:
        // The stake totals still hold the turn's stakes until the next shake clears them.
        for (Symbol s : kSymbols) {
            const int n = state().shown(s);
            const double stake = Square::of(table(), s).datdiem;
            multipliers_[idx(s)] = stake > 0 ? payoutMultiplier(n) : 0;
            // A staked square does not come out at 0, so 0 can stand for no stake: 10 gives 3 * 10
            // = 30 on two dice and -10 on none.
            results_[idx(s)] = stake <= 0 ? 0 : n > 0 ? payoutMultiplier(n) * stake : -stake;
        }
        break;
    case TurnWatch::Event::Shake:
        multipliers_.fill(0);
        results_.fill(0);
        break;
    case TurnWatch::Event::None:
        break;
    }
}

std::string squareResultText(int multiplier, double result) {
    if (result > 0)
        return "\u00d7" + std::to_string(multiplier) + " +" + wholeNumberText(result);
    // A loss gets its minus sign from wholeNumberText and leaves the multiplier unread.
    return wholeNumberText(result);
}

void WinMarks::onDraw(Canvas& canvas) {
    for (Symbol s : kSymbols) {
        const double result = results_[idx(s)];
        if (result == 0)
            continue;
        const Square& square = Square::of(table(), s);
        const bool won = result > 0;
        drawOnPillLeftOf(canvas, table(), won ? PillInk::Win : PillInk::Loss, Font::Large,
                         squareResultText(multipliers_[idx(s)], result), won ? kWinInk : kLossInk,
                         square.x + kPillRight, square.y + kResultY);
    }
}

} // namespace six
