// An orbiter circling its centre on an ellipse: the carousel figures con1, con2, con3 around
// luachay, and quay around tamquay.
#pragma once

#include "common/Symbol.h"
#include "common/TableEntity.h"

#include <array>

namespace six {

class Orbiter final : public TableEntity {
public:
    // Timer 0 advances the phase every frame.
    static constexpr int kPhaseTimer = 0;
    static constexpr double kPhaseStep = 0.1; // radians a frame

    explicit Orbiter(Kind k); // con1, con2, con3 or quay

    void onCreate() override;
    void onUpdate() override;
    void onTimer(int timer) override;
    void dumpFields(nlohmann::json& out) const override;

    // The centre it circles: luachay for the figures, tamquay for quay.
    Kind centreKind() const { return isFigure() ? Kind::luachay : Kind::tamquay; }
    bool isFigure() const { return tableKind() != Kind::quay; }

    double khoangcach2vat = 0; // d, distance from the placed position to the centre
    double biendox = 0;        // a = d
    double biendoy = 0;        // b = d / 4 for the figures, d / 3 for quay
    double biendox2 = 0;
    double biendoy2 = 0;
    double bienH = 0;  // start angle, radians in [0, pi]
    double bientt = 0; // phase, radians, 0.1 more every frame

private:
    void showSymbol();
    void turnSpin();
    void moveOnEllipse(Vec2 centre);

    std::array<ImageId, kSymbolCount> spins_{};
};

} // namespace six
