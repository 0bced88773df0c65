// The bet prompt: opaque on its anchor for 10 frames, then 0.02 less alpha every frame until
// it is gone.
#include "presentation/nhandedat.h"

namespace six {

void Nhandedat::onCreate() {
    setPos(table().the(Kind::vtbao).pos());
    scale = 1.6;
    alpha = 1;
    setTimer(0, 10);
}

void Nhandedat::onTimer(int timer) {
    if (timer != 0)
        return;
    // Subtracted step by step: the 50th step leaves alpha just below zero.
    alpha -= 0.02;
    if (alpha <= 0)
        world().destroy(*this);
    else
        setTimer(0, 1);
}

} // namespace six
