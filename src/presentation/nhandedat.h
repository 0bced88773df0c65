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

    void onCreate() override;
    void onTimer(int timer) override;
};

} // namespace six
