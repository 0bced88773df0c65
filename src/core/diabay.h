// The bowl: travels between its home and the plate; lands, runs the arrival work one frame
// later, and holds the hit/miss schedule of the outcome generator.
#pragma once

#include "core/TableEntity.h"

#include <vector>

namespace six {

class Diabay final : public TableEntity {
public:
    // Timer 0 runs the arrival work; the bowl is down or home within 50 px.
    static constexpr int kArrivalTimer = 0;
    static constexpr double kNearSquared = 2500;

    Diabay() : TableEntity(Kind::diabay) {}

    void onCreate() override;
    void onUpdate() override;
    void onTimer(int timer) override;
    void dumpFields(nlohmann::json& out) const override;

    Vec2 home() const { return {toax, toay}; }

    double toax = 0; // home, the position at creation
    double toay = 0;
    // The hit/miss schedule: chuky slots, 1 hit, 0 miss; and its builder's working counts.
    std::vector<double> trung_trat;
    double trung = 0;
    double trat = 0;
    double raxoay = 0; // the die (1 to 3) that the last force-mode turn gave the hidden symbol
};

} // namespace six
