// A chip button of the rack (1k ... 500k): a press selects its value, at any time.
#pragma once

#include "common/TableEntity.h"

namespace six {

class ChipButton final : public TableEntity {
public:
    // The 2, 5, 10 and 50 buttons are drawn in front of everything.
    static constexpr double kFrontDepth = -9999999;

    explicit ChipButton(int chipIndex);

    // Shows its chip; the 2 starts selected; the 2, 5, 10 and 50 stand in front of the rack.
    void onCreate() override;
    // Selects this chip and no other.
    void onPointerPress() override;
    void dumpFields(nlohmann::json& out) const override;

    int chipIndex() const { return chipIndex_; }
    // The points this chip stakes (1 to 500).
    int value() const;

    double click = 0; // 1 when this value is selected

private:
    int chipIndex_;
};

// The selected button of the rack (the first whose click is 1), or nullptr.
ChipButton* selectedChip(World& world);

} // namespace six
