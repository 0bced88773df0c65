// The shake-first notice: shown whole, then faded out, then gone.
#include "turn/xocroidat.h"

namespace six {

void Xocroidat::onCreate() {
    showAgain();
}

void Xocroidat::showAgain() {
    alpha = 1;
    fadeLeft_ = kFadeFrames;
    setTimer(kFadeTimer, kShownFrames);
}

void Xocroidat::onTimer(int timer) {
    if (timer != kFadeTimer)
        return;
    --fadeLeft_;
    alpha = static_cast<double>(fadeLeft_) / kFadeFrames;
    if (fadeLeft_ <= 0)
        world().destroy(*this);
    else
        setTimer(kFadeTimer, 1);
}

} // namespace six
