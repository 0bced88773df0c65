// Our own addition, presentation only: the open button is dimmed while the reveal lock refuses
// the open press, and lights up again the moment the lock ends.
#pragma once

#include "common/TableEntity.h"

namespace six {

class LockVeil final : public TableEntity {
public:
    static constexpr double kAlpha = 0.55;

    LockVeil();

    // Lies on the button, shown while the button is the open button and the lock holds.
    void onUpdate() override;
};

} // namespace six
