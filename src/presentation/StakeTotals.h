// Our own addition, presentation only: each staked square shows its stake total (datdiem) on a
// dark pill in its upper right corner, from the first stake until the next shake.
#pragma once

#include "common/TableEntity.h"

namespace six {

class StakeTotals final : public TableEntity {
public:
    StakeTotals();

    // The non-zero totals, each in its square's upper right corner.
    void onDraw(Canvas& canvas) override;
};

} // namespace six
