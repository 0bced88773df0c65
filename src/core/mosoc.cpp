// The shake/open button.
#include "core/mosoc.h"

#include <nlohmann/json.hpp>

namespace six {

void Mosoc::onCreate() {
    toax = x;
    frame = 1;
}

void Mosoc::onUpdate() {}

void Mosoc::onTimer(int timer) { (void)timer; }

void Mosoc::onPointerPress() {}

// Assigns by key, so a null out becomes an object and other keys already in it stay.
void Mosoc::dumpFields(nlohmann::json& out) const {
    out["toax"] = toax;
    out["trinhtu"] = trinhtu;
}

} // namespace six
