// The bet prompt, shown once when the table starts and fading away.
#pragma once

#include "common/TableEntity.h"

namespace six {

class Nhandedat final : public TableEntity {
public:
    // Timer 0 holds the prompt whole for 10 frames, then fades it a step every frame.
    static constexpr int kFadeTimer = 0;
    static constexpr int kWholeFrames = 10;
    static constexpr double kFadeStep = 0.02;

    Nhandedat() : TableEntity(Kind::nhandedat) {}

    // Whole on its anchor, larger than its image.
    void onCreate() override;
    // One fade step; gone once transparent.
    void onTimer(int timer) override;
};

} // namespace six
