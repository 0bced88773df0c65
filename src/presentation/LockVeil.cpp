// The veil over the open button during the reveal lock.
#include "presentation/LockVeil.h"

#include "turn/mosoc.h"

namespace six {

LockVeil::LockVeil() : TableEntity(Kind::LockVeil) {
    alpha = kAlpha;
    visible = false;
}

void LockVeil::onUpdate() {
    const Mosoc& button = table().the<Mosoc>(Kind::mosoc);
    setPos(button.pos());
    depth = button.depth - 0.5; // just over the button, under every chip
    // Dimmed while a press is refused: the open press under the reveal lock, the shake press
    // while chips of the last payout are still on the table.
    const bool locked = button.opens() && button.trinhtu == 1 && state().chomo == 1;
    const bool chipsAbout = button.shakes() && button.trinhtu == 0 && world().exists(Kind::tien);
    visible = locked || chipsAbout;
}

} // namespace six
