// The state controller: gives the game-state record its start values, loads or creates the seed
// store, computes both symbol mappings, draws the first result and refreshes the mappings.
#pragma once

#include "common/TableEntity.h"
#include "outcome/SeedDigits.h"

namespace six {

class Toado final : public TableEntity {
public:
    // Timer 1 refreshes the input weights every 150 frames, timer 2 the output ranks every 300.
    static constexpr int kWeightTimer = 1;
    static constexpr int kRankTimer = 2;
    static constexpr int kWeightFrames = 150;
    static constexpr int kRankFrames = 300;

    Toado() : TableEntity(Kind::toado) {}

    // Start values, the seed store, both mappings, the refresh timers and a first result.
    void onCreate() override;
    // Refreshes the input weights (timer 1) or the output ranks (timer 2).
    void onTimer(int timer) override;
    void dumpFields(nlohmann::json& out) const override;

    // The 72 seed-store bits pq1 ... pi9: bits[group][bit], groups in the order pq pw pe pr pt
    // py pu pi.
    SeedBits bits{};

private:
    void drawFirstResult();
};

} // namespace six
