// A chip button of the rack.
#include "betting/ChipButton.h"

#include <nlohmann/json.hpp>

namespace six {

// One chip index gives both the button's kind and its value, the latter looked up with a bounds
// check.
ChipButton::ChipButton(int chipIndex) : TableEntity(chipKind(chipIndex)), chipIndex_(chipIndex) {}

int ChipButton::value() const { return kChipValues.at(static_cast<size_t>(chipIndex_)); }

void ChipButton::onCreate() {}

void ChipButton::onPointerPress() {}

void ChipButton::dumpFields(nlohmann::json& out) const { out["click"] = click; }

} // namespace six
