// The shake-first notice, shown when a stake is refused because the bowl is not down: it stays
// for a moment, fades out and goes.
#pragma once

#include "common/TableEntity.h"

namespace six {

class Xocroidat final : public TableEntity {
public:
    // Timer 0: shown whole for 45 frames, then faded out over 15, a step a frame.
    static constexpr int kFadeTimer = 0;
    static constexpr int kShownFrames = 45;
    static constexpr int kFadeFrames = 15;

    Xocroidat() : TableEntity(Kind::xocroidat) {}

    // Shown whole at once.
    void onCreate() override;
    // One fade step; gone after the last.
    void onTimer(int timer) override;
    // A further refusal while the notice is up: whole again, for the full time.
    void showAgain();

private:
    int fadeLeft_ = 0;
};

} // namespace six
