// The gamepad's focus: marks at the corners of the control it stands on. The pad moves it (see
// table/Controls); it presses nothing itself.
#pragma once

#include "common/TableEntity.h"

#include <optional>

namespace six {

class ControlFocus final : public TableEntity {
public:
    ControlFocus();
    void onDraw(Canvas& canvas) override;
    void dumpFields(nlohmann::json& out) const override;

    std::optional<Kind> target; // none until the pad first moves it
    bool onCard = false;        // whether it walks the rules card's buttons
};

} // namespace six
