// A chip button of the rack: the 2 chip starts selected; a press selects this value only.
#include "turn/ChipButton.h"

#include <nlohmann/json.hpp>

namespace six {

ChipButton::ChipButton(int chipIndex) : TableEntity(chipKind(chipIndex)), chipIndex_(chipIndex) {}

int ChipButton::value() const {
    return kChipValues.at(static_cast<size_t>(chipIndex_));
}

void ChipButton::onCreate() {
    // A button shows the image of its chip.
    if (image == kNoImage)
        image = table().images().find(chipImageName(chipIndex_));
    const int v = value();
    click = v == 2 ? 1 : 0;
    if (v == 2 || v == 5 || v == 10 || v == 50)
        depth = kFrontDepth;
}

void ChipButton::onPointerPress() {
    for (int c = 0; c < kChipCount; ++c)
        world().each(chipKind(c),
                     [&](Entity& e) { static_cast<ChipButton&>(e).click = &e == this ? 1 : 0; });
}

void ChipButton::dumpFields(nlohmann::json& out) const {
    out["click"] = click;
}

ChipButton* selectedChip(World& world) {
    for (int c = 0; c < kChipCount; ++c)
        if (auto* b = static_cast<ChipButton*>(world.first(chipKind(c))); b && b->click == 1)
            return b;
    return nullptr;
}

} // namespace six
