// The present schedule: smoothed timings of the last presents aim the next one.
#include "runtime/PresentPacer.h"

#include <algorithm>

namespace six {

PresentPacer::PresentPacer(double refreshSeconds, bool vsync)
    : period_(refreshSeconds), lead_(vsync ? kVsyncLeadSeconds : 0) {}

void PresentPacer::presented(double began, double drawn, double done) {
    // Waits end on whole milliseconds and a little late: the next present is aimed early by
    // as much as this one began late.
    late_ += (std::clamp(began - next_, 0.0, period_ / 4) - late_) * kSmoothing;
    drawing_ += (drawn - began - drawing_) * kSmoothing;
    presenting_ += (done - drawn - presenting_) * kSmoothing;
    if (lead_ > 0 && presenting_ > period_ / 3) {
        // The present waits for the display itself: the next may begin once it is done, but not
        // sooner than most of a refresh after this one began. (A renderer with vsync in name
        // only, as Direct3D under Wine, returns at once after a slow first present, which alone
        // holds the average up; with a true wait the floor lies before the present's own end.)
        next_ = std::max(done, began + period_ * 0.75 - lead_);
        return;
    }
    // Presents reach the screen a refresh apart: the next one is begun early by about as long
    // as drawing and handing over take lately, so that it is done a refresh after this one;
    // never begun sooner than a refresh after this one began, so never more often.
    next_ =
        std::max(began + period_, done + period_ - std::min(drawing_ + presenting_, period_ / 2)) -
        lead_ - late_;
}

} // namespace six
