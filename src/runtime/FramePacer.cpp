// The accumulator of the fixed-step loop.
#include "runtime/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace six {

FramePacer::FramePacer(double frameSeconds, int maxSteps)
    : frame_(frameSeconds), maxSteps_(std::max(1, maxSteps)) {}

int FramePacer::advance(double elapsedSeconds) {
    // A clock that runs backwards or a reading that makes no sense adds nothing.
    if (!(elapsedSeconds > 0) || !std::isfinite(elapsedSeconds))
        return 0;
    accumulator_ += elapsedSeconds;
    int steps = 0;
    while (accumulator_ >= frame_ && steps < maxSteps_) {
        accumulator_ -= frame_;
        ++steps;
    }
    // What is left beyond one frame after the catch-up is dropped.
    if (accumulator_ >= frame_)
        accumulator_ = std::fmod(accumulator_, frame_);
    return steps;
}

} // namespace six
