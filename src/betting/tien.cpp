// A flying chip.
#include "betting/tien.h"

#include <nlohmann/json.hpp>

namespace six {

// Dumps a flying chip: its state, symbol code and target, followed by its stake counters by name.
void Tien::onCreate() {}
void Tien::onUpdate() {}
void Tien::onTimer(int timer) { (void)timer; }
void Tien::onOverlap(Entity& other) { (void)other; }

void Tien::dumpFields(nlohmann::json& out) const {
    out["vitri"] = vitri;
    out["bayve"] = bayve;
    out["bayvex"] = bayvex;
    out["bayvey"] = bayvey;
    // Zero counters are left out, so a reader must take a missing name as 0.
    for (int c = 0; c < kChipCount; ++c)
        for (Symbol s : kSymbols)
            if (const double v = counters[static_cast<size_t>(c)][idx(s)]; v != 0)
                out[stakeCounterName(c, s)] = v;
}

} // namespace six
