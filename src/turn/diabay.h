// The bowl: travels between its home and the plate; lands, runs the arrival work one frame
// later, and holds the hit/miss schedule of the outcome generator.
#pragma once

#include "common/TableEntity.h"
#include "outcome/HitSchedule.h"

namespace six {

// The bowl holds the outcome generator's hit/miss schedule (trung_trat, trung, trat, raxoay).
class Diabay final : public TableEntity, public HitSchedule {
public:
    // Timer 0 runs the arrival work; the bowl is down or home within 50 px.
    static constexpr int kArrivalTimer = 0;
    static constexpr double kNearSquared = 2500;

    Diabay() : TableEntity(Kind::diabay) {}

    // Keeps its home and builds the first hit/miss schedule.
    void onCreate() override;
    // Lands on the plate (arming the arrival work) or comes home (the button shakes again).
    void onUpdate() override;
    // The arrival work: the outcome, the seed store check, the dice thrown, the open button.
    void onTimer(int timer) override;
    void dumpFields(nlohmann::json& out) const override;

    Vec2 home() const { return {toax, toay}; }

    double toax = 0; // home, the position at creation
    double toay = 0;
};

} // namespace six
