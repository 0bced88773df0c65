// The state controller's start-up and its two mapping refresh timers.
#include "core/toado.h"

#include <nlohmann/json.hpp>

namespace six {

void Toado::onCreate() {}

void Toado::onTimer(int timer) { (void)timer; }

void Toado::dumpFields(nlohmann::json& out) const {
    for (int g = 0; g < kSeedGroups; ++g)
        for (int b = 0; b < kBitsPerGroup; ++b)
            out[seedBitField(g, b)] = bits[static_cast<size_t>(g)][static_cast<size_t>(b)];
}

} // namespace six
