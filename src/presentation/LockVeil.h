// Our own addition, presentation only: the button is dimmed while it refuses a press: the open
// button while the reveal lock holds, the shake button while chips of the last payout are still
// on the table; it lights up again the moment the press would be taken.
#pragma once

#include "common/TableEntity.h"

namespace six {

class LockVeil final : public TableEntity {
public:
    static constexpr double kAlpha = 0.55;

    LockVeil();

    // Lies on the button, shown while the button refuses a press.
    void onUpdate() override;
};

} // namespace six
