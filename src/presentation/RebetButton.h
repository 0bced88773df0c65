// Rebet and double, two controls of our own shown while betting is open. Rebet stakes again, chip
// by chip and square by square, what the last opened turn staked; double stakes again what this
// turn has staked so far. Each stake is a press on its chip and a release over its square, queued
// on the pointer's path for the next frame, so it is the squares' own stake, made as taps would.
#pragma once

#include "common/TableEntity.h"
#include "presentation/TurnWatch.h"

#include <cstdint>
#include <vector>

namespace six {

// One stake as taps make it: the chip pressed, then the square released on.
struct StakeTap {
    Kind chip;
    Kind square;
    bool operator==(const StakeTap&) const = default;
};

// Queues each stake's press and release, then a tap on the chip chosen now, which it stays.
void stakeAgain(World& world, const std::vector<StakeTap>& stakes);

class RebetButton final : public TableEntity {
public:
    RebetButton();
    // Notes the stakes made since the last frame (from the stake chips that left the player);
    // at the open press they become the last opened turn's. Shown while betting is open.
    void onUpdate() override;
    // Stakes the last opened turn's stakes again.
    void onPointerRelease() override;
    void dumpFields(nlohmann::json& out) const override;

    const std::vector<StakeTap>& thisTurn() const { return now_; }
    const std::vector<StakeTap>& lastOpened() const { return last_; }

private:
    TurnWatch watch_;
    std::vector<StakeTap> now_;
    std::vector<StakeTap> last_;
    std::uint64_t seen_ = 0; // the newest chip looked at
};

class DoubleButton final : public TableEntity {
public:
    DoubleButton();
    // Shown while betting is open.
    void onUpdate() override;
    // Stakes this turn's stakes so far again.
    void onPointerRelease() override;
};

} // namespace six
