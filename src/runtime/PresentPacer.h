// When the window presents: about one present a display refresh, each begun early by as long
// as drawing and handing it over have taken lately (smoothed), so that it reaches the screen a
// refresh after the last; where presents wait for the display (vsync) and that wait is seen,
// the next may begin as soon as the last is handed over.
#pragma once

namespace six {

class PresentPacer {
public:
    // refreshSeconds: the display's refresh period; vsync: whether presents wait for it.
    PresentPacer(double refreshSeconds, bool vsync);

    // Whether a present may begin at `now` (seconds, the window's clock).
    bool due(double now) const { return now >= next_; }
    // Seconds from `now` until the next present may begin (negative once due).
    double untilDue(double now) const { return next_ - now; }
    // A present began at `began`, was drawn by `drawn` and handed to the display by `done`.
    void presented(double began, double drawn, double done);

    // Aiming this much early keeps a vsync'd window in step with the display instead of
    // drifting a refresh behind.
    static constexpr double kVsyncLeadSeconds = 0.001;
    // How much of each new timing goes into the smoothed ones.
    static constexpr double kSmoothing = 0.1;

private:
    double period_;
    double lead_;           // how much before a whole period the next present may start
    double next_ = 0;       // no present before this
    double drawing_ = 0;    // how long drawing a present takes, as seen lately
    double presenting_ = 0; // how long handing it to the display takes (vsync waits in it)
    double late_ = 0;       // how late the passes that present begin
};

} // namespace six
