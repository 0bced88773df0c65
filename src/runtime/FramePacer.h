// Fixed-step pacing: real time goes into an accumulator, and each whole logic frame in it is one
// step to run. A long stall (a suspended or minimized window) runs at most a few catch-up steps
// and drops the rest, so the table slows down instead of racing through the missed frames.
#pragma once

namespace six {

class FramePacer {
public:
    // frameSeconds: the length of one logic frame; maxSteps: the most steps one call may return.
    FramePacer(double frameSeconds, int maxSteps);

    // Adds the real time elapsed since the last call and returns how many logic frames to run now.
    int advance(double elapsedSeconds);
    // Seconds until the next logic frame is due.
    double untilNextFrame() const { return frame_ - accumulator_; }

private:
    double frame_;
    int maxSteps_;
    double accumulator_ = 0;
};

} // namespace six
