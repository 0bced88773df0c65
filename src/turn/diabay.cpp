// The bowl: landing, homing and the arrival work; its creation builds the first schedule.
#include "turn/diabay.h"

#include "outcome/check_nhap_nhay.h"
#include "outcome/ngau_nhien_trung_trat.h"
#include "outcome/xoc.h"
#include "turn/mosoc.h"

#include <nlohmann/json.hpp>

namespace six {

void Diabay::onCreate() {
    toax = x;
    toay = y;
    frame = 0;
    // A schedule exists before the first turn; the state controller has set chuky and
    // van_trung.
    ngau_nhien_trung_trat(*this, table().random(), static_cast<int>(state().chuky),
                          static_cast<int>(state().van_trung));
}

void Diabay::onUpdate() {
    Mosoc& button = table().the<Mosoc>(Kind::mosoc);
    const Vec2 plate = table().the(Kind::diaduoi).pos();
    // Landed: the arrival work runs next frame. This holds on every frame until that work turns
    // the button to frame 0, and each frame re-arms the same timer, so it runs once a turn.
    if (squaredDistance(pos(), plate) < kNearSquared && button.shakes()) {
        stop();
        setPos(plate);
        setTimer(kArrivalTimer, 1);
    }
    // Home again: the button shakes the next time.
    if (squaredDistance(pos(), home()) < kNearSquared && button.opens()) {
        stop();
        setPos(home());
        button.showShake();
    }
}

void Diabay::onTimer(int timer) {
    if (timer != kArrivalTimer)
        return;
    TableAccess& t = table();
    Mosoc& button = t.the<Mosoc>(Kind::mosoc);
    button.showOpen();
    const PerSymbol weights = state().gan; // ganbau, gancua, gantom, ganca, gannai, ganga
    xoc(state(), t.random(), *this, weights);
    // A seed store that fails the check restarts the table at the end of this frame.
    if (!check_nhap_nhay(t.save(), state(), t.random()))
        t.world().requestRestart();
    for (Kind die : {Kind::x1, Kind::x2, Kind::x3})
        t.the(die).setTimer(kDieThrowTimer, 1);
    button.visible = true;
    frame = 1;
}

void Diabay::dumpFields(nlohmann::json& out) const {
    out["toax"] = toax;
    out["toay"] = toay;
    out["trung_trat"] = trung_trat;
    out["trung"] = trung;
    out["trat"] = trat;
    out["raxoay"] = raxoay;
}

} // namespace six
