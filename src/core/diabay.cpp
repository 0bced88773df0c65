// The bowl: landing, homing and the arrival work; its creation builds the first schedule.
#include "core/diabay.h"

#include <nlohmann/json.hpp>

#include "outcome/ngau_nhien_trung_trat.h"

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

void Diabay::onUpdate() {}

void Diabay::onTimer(int timer) { (void)timer; }

void Diabay::dumpFields(nlohmann::json& out) const {
    out["toax"] = toax;
    out["toay"] = toay;
    out["trung_trat"] = trung_trat;
    out["trung"] = trung;
    out["trat"] = trat;
    out["raxoay"] = raxoay;
}

} // namespace six
