// Our own presentation: at the open press of a staked turn, a banner by the shake button says
// what the turn won back ("WIN" over the gross payout, or "NO WIN"); a triple on a staked square
// gets a gold banner over a turning burst of rays and a fanfare of its own.
#pragma once

#include "common/TableEntity.h"
#include "presentation/TurnWatch.h"

namespace six {

class TurnBanner final : public TableEntity {
public:
    static constexpr int kShownFrames = 75;        // two and a half seconds
    static constexpr int kTripleFrames = 105;      // three and a half
    static constexpr double kBurstTurn = 3;        // degrees a frame
    static constexpr int kTripleSoundPriority = 5; // over the chips' small sounds

    TurnBanner();

    // The banner's images, once.
    void onCreate() override;
    // At the open press: the turn's gross win and whether a staked square drew a triple.
    void onUpdate() override;
    // The banner while it shows.
    void onDraw(Canvas& canvas) override;

    bool showing() const { return framesLeft_ > 0; }
    double gross() const { return gross_; }
    bool triple() const { return triple_; }

private:
    TurnWatch watch_;
    double gross_ = 0;
    bool triple_ = false;
    int framesLeft_ = 0;
    int shownFor_ = 0;
    ImageId plate_ = kNoImage, goldPlate_ = kNoImage, burst_ = kNoImage;
};

} // namespace six
