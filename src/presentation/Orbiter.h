// An orbiter circling its centre on an ellipse: the carousel figures con1, con2, con3 around
// luachay, and quay around tamquay.
#pragma once

#include "core/TableEntity.h"

namespace six {

class Orbiter final : public TableEntity {
public:
    explicit Orbiter(Kind k); // con1, con2, con3 or quay

    void onCreate() override;
    void onUpdate() override;
    void onTimer(int timer) override;
    void dumpFields(nlohmann::json& out) const override;

    double khoangcach2vat = 0;
    double biendox = 0;
    double biendoy = 0;
    double biendox2 = 0;
    double biendoy2 = 0;
    double bienH = 0;
    double bientt = 0;
};

} // namespace six
