// Our own presentation: the three dice drawn in front of the flying chips while the payout's
// chips cross the plate (see diceOverChips), behind the extras and the HUD.
#pragma once

#include "common/TableEntity.h"

namespace six {

class DiceOverChips final : public TableEntity {
public:
    // In front of any chip of a realistic run (chips take 25 - dosau), behind the extras.
    static constexpr double kDepth = -5e8;

    DiceOverChips();

    // The dice as they lie, when they are to be drawn over the chips.
    void onDraw(Canvas& canvas) override;
};

} // namespace six
