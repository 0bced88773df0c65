// A chip button of the rack (1k ... 500k): a press selects its value.
#pragma once

#include "core/TableEntity.h"

namespace six {

class ChipButton final : public TableEntity {
public:
    explicit ChipButton(int chipIndex);

    void onCreate() override;
    void onPointerPress() override;
    void dumpFields(nlohmann::json& out) const override;

    int chipIndex() const { return chipIndex_; }
    int value() const;

    double click = 0; // 1 when this value is selected

private:
    int chipIndex_;
};

} // namespace six
