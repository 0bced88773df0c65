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

    // Takes its ellipse from its placed position and the centre it circles.
    void onCreate() override;
    // Figures show the result once the bowl is lifted; every orbiter moves, grows and swaps depth.
    void onUpdate() override;
    // Advances the phase.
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
    // The spinning image of the symbol on this figure's die.
    void showSymbol();
    // The next frame of a spinning image.
    void advanceSpin();
    // Its place on the ellipse at the current phase.
    void moveOnEllipse(Vec2 centre);

    std::array<ImageId, kSymbolCount> spins_{};
};

} // namespace six
