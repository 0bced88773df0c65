// The bet prompt: opaque on its anchor for 10 frames, then 0.02 less alpha every frame until
// it is gone.
#include "presentation/nhandedat.h"

namespace six {

void Nhandedat::onCreate() {
    setPos(table().the(Kind::vtbao).pos());
    scale = 1.6;
    alpha = 1;
    setTimer(kFadeTimer, kWholeFrames);
}

void Nhandedat::onTimer(int timer) {
    if (timer != kFadeTimer)
        return;
    // Subtracted step by step: the 50th step leaves alpha just below zero.
    alpha -= kFadeStep;
    if (alpha <= 0)
        world().destroy(*this);
    else
        setTimer(kFadeTimer, 1);
}

} // namespace six
