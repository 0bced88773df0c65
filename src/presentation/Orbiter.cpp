// An orbiter: its ellipse around a centre, the phase that grows every frame, the scale that
// grows on the right half and shrinks on the left, the depth that puts it behind the centre on
// the upper half, and for the figures the spinning image of their die's symbol.
#include "presentation/Orbiter.h"

#include "presentation/Die.h"
#include "runtime/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace six {

Orbiter::Orbiter(Kind k) : TableEntity(k) {}

void Orbiter::onCreate() {
    if (isFigure())
        for (Symbol s : kSymbols)
            spins_[idx(s)] = table().images().require("spin_" + std::string(symbolWord(s)));
    const Vec2 centre = table().the(centreKind()).pos();
    khoangcach2vat = std::sqrt(squaredDistance(pos(), centre));
    biendox = khoangcach2vat;
    biendoy = khoangcach2vat / (isFigure() ? 4 : 3);
    biendox2 = biendox * biendox;
    biendoy2 = biendoy * biendoy;
    // The layout never places an orbiter on its centre; clamp against rounding at the ends.
    bienH = std::acos(std::clamp((x - centre.x) / khoangcach2vat, -1.0, 1.0));
    bientt = 0;
    if (tableKind() == Kind::con1) {
        bientt = 4.7;
        scale = 1.48;
        moveOnEllipse(centre);
    }
    setTimer(kPhaseTimer, 1);
}

void Orbiter::onTimer(int timer) {
    if (timer != kPhaseTimer)
        return;
    // The orbit never stops, whatever the turn is doing.
    bientt += kPhaseStep;
    setTimer(kPhaseTimer, 1);
}

void Orbiter::onUpdate() {
    const Entity& centre = table().the(centreKind());
    if (isFigure()) {
        if (state().dungquay == 1)
            showSymbol();
        advanceSpin();
    }
    moveOnEllipse(centre.pos());

    const double rho2 = squaredDistance(pos(), centre.pos());
    // Larger on the right half, smaller on the left; the scale is never clamped, so it drifts
    // slowly over many revolutions.
    if (biendoy2 < rho2 && rho2 < biendox2) {
        if (x > centre.x)
            scale += 0.05;
        else if (x < centre.x)
            scale -= 0.05;
    }
    // Behind the centre on the upper half, in front of it on the lower half.
    if (y < centre.y)
        depth = centre.depth + 1;
    else if (y > centre.y)
        depth = centre.depth - 1;
}

void Orbiter::showSymbol() {
    const int die = static_cast<int>(tableKind()) - static_cast<int>(Kind::con1);
    if (const auto s = shownSymbol(state(), die)) {
        const ImageId spin = spins_[idx(*s)];
        if (image != spin) {
            image = spin;
            frame = 0;
        }
    }
}

void Orbiter::advanceSpin() {
    // A spinning image with several frames moves on one frame each frame, whatever it shows.
    if (image == kNoImage)
        return;
    const auto frames = static_cast<int>(table().images().info(image).files.size());
    if (frames > 1)
        frame = (frame + 1) % frames;
}

void Orbiter::moveOnEllipse(Vec2 centre) {
    // y grows downward, so a growing phase runs clockwise on the screen.
    x = centre.x + biendox * math::cos(bienH + bientt);
    y = centre.y + biendoy * math::sin(bienH + bientt);
}

void Orbiter::dumpFields(nlohmann::json& out) const {
    out["khoangcach2vat"] = khoangcach2vat;
    out["biendox"] = biendox;
    out["biendoy"] = biendoy;
    out["biendox2"] = biendox2;
    out["biendoy2"] = biendoy2;
    out["bienH"] = bienH;
    out["bientt"] = bientt;
}

} // namespace six
