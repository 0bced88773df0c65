// The turn's net result by the balance.
#include "presentation/NetResult.h"

#include "presentation/OverlayText.h"
#include "presentation/Pill.h"
#include "presentation/WholeNumberText.h"
#include "turn/Square.h"

namespace six {

// Measures a turn by the balance alone: the figure at the shake is kept, and the open press takes
// the difference and starts a countdown of frames during which it is drawn. A positive result gets
// its plus here, while a negative one brings its sign from wholeNumberText.
std::string netResultText(double net) {
    if (net > 0)
        return "+" + wholeNumberText(net);
    if (net < 0)
        return wholeNumberText(net);
    return "\u00b10";
}

NetResult::NetResult() : TableEntity(Kind::NetResult) {
    depth = kOverlayDepth;
}

void NetResult::onUpdate() {
    // Counting down before the event is read leaves a fresh result its full 60 frames.
    if (framesLeft_ > 0)
        --framesLeft_;
    switch (watch_.look(state())) {
    case TurnWatch::Event::Shake:
        balanceAtShake_ = state().diemluu;
        framesLeft_ = 0;
        break;
    case TurnWatch::Event::Open: {
        // The stake totals still hold the turn's stakes until the next shake clears them.
        double staked = 0;
        for (Symbol s : kSymbols)
            staked += Square::of(table(), s).datdiem;
        // A balance of 100 at the shake and 120 now gives +20.
        net_ = state().diemluu - balanceAtShake_;
        // A turn without stakes shows nothing, whereas stakes that came back even show as zero.
        framesLeft_ = staked > 0 ? kShownFrames : 0;
        break;
    }
    case TurnWatch::Event::None:
        break;
    }
}

void NetResult::onDraw(Canvas& canvas) {
    if (!showing())
        return;
    const Vec2 anchor = table().the(Kind::vitritien).pos();
    const PillInk pill = net_ > 0 ? PillInk::Win : net_ < 0 ? PillInk::Loss : PillInk::Stake;
    const Color ink = net_ > 0 ? kWinInk : net_ < 0 ? kLossInk : kStakeInk;
    drawOnPill(canvas, table(), pill, Font::Large, netResultText(net_), ink, anchor.x,
               anchor.y + kNetY);
}

} // namespace six
