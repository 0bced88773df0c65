// The shake/open button: a press shakes (bowl onto the plate) or opens (payout, bowl home).
#pragma once

#include "core/TableEntity.h"

namespace six {

class Mosoc final : public TableEntity {
public:
    Mosoc() : TableEntity(Kind::mosoc) {}

    void onCreate() override;
    void onUpdate() override;
    void onTimer(int timer) override;
    void onPointerPress() override;
    void dumpFields(nlohmann::json& out) const override;

    double toax = 0; // home x, the x at creation
    double trinhtu = 0; // 1 from the shake press until the open press
};

} // namespace six
