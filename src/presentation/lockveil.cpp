// The veil over the open button during the reveal lock.
#include "presentation/lockveil.h"

#include "turn/mosoc.h"

namespace six {

Lockveil::Lockveil() : TableEntity(Kind::lockveil) {
    alpha = kAlpha;
    visible = false;
}

void Lockveil::onUpdate() {
    const Mosoc& button = table().the<Mosoc>(Kind::mosoc);
    setPos(button.pos());
    depth = button.depth - 0.5; // just over the button, under every chip
    visible = button.opens() && button.trinhtu == 1 && state().chomo == 1;
}

} // namespace six
