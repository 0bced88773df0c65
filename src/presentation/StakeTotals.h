// Our own addition, presentation only: each square shows its stake total (datdiem) while
// betting is open, on its upper edge.
#pragma once

#include "common/TableEntity.h"
#include "presentation/TurnWatch.h"

namespace six {

class StakeTotals final : public TableEntity {
public:
    StakeTotals();

    // Follows the turn: the totals show from the shake press to the open press.
    void onUpdate() override;
    // The non-zero totals, each on its square's upper edge.
    void onDraw(Canvas& canvas) override;

private:
    TurnWatch watch_;
};

} // namespace six
