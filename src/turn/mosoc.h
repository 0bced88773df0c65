// The shake/open button: a press shakes (bowl onto the plate) or opens (payout, bowl home); it
// steps the bowl every frame, holds the reveal lock and shows the shake-first notice.
#pragma once

#include "common/TableEntity.h"

namespace six {

class Mosoc final : public TableEntity {
public:
    // Timer 0 shows the shake-first notice; timer 1 ends the reveal lock.
    static constexpr int kNoticeTimer = 0;
    static constexpr int kLockTimer = 1;
    // The open press waits 20 frames after the last accepted stake.
    static constexpr int kLockFrames = 20;
    // The bowl travels in straight steps of 400 px.
    static constexpr double kBowlStep = 400;
    // Where the shake-first notice appears.
    static constexpr Vec2 kNoticeSpot = {266, 618};
    static constexpr int kSoundPriority = 10;

    // The button's image frame is the turn's state: it shows "shake" (frame 1) from start-up and
    // from the bowl's homecoming, and "open" (frame 0) from the bowl's arrival work on.
    static constexpr int kShakeFrame = 1;
    static constexpr int kOpenFrame = 0;

    Mosoc() : TableEntity(Kind::mosoc) {}

    // Whether the next press shakes, or opens.
    bool shakes() const { return frame == kShakeFrame; }
    bool opens() const { return frame == kOpenFrame; }
    void showShake() { frame = kShakeFrame; }
    void showOpen() { frame = kOpenFrame; }

    // Keeps its home x and shows "shake".
    void onCreate() override;
    // Steps the bowl to the plate after a shake, and home after an open press.
    void onUpdate() override;
    // Ends the reveal lock, or shows the shake-first notice.
    void onTimer(int timer) override;
    // An open press if one is due, else a shake press.
    void onPointerPress() override;
    void dumpFields(nlohmann::json& out) const override;

    double toax = 0;    // home x, the x at creation
    double trinhtu = 0; // 1 from the shake press until the open press

private:
    // The open press: sound, payout into the balance and the save file, the chips told.
    bool openPress();
    // The shake press, refused while any chip is on the table.
    bool shakePress();
    // The shake-first notice, shown afresh when it is already up.
    void showNotice();
};

} // namespace six
