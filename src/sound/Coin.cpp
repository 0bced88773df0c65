// c_coin: a returning chip reaching the player, a small bright coin ring.
#include "sound/Instruments.h"
#include "sound/Mix.h"
#include "sound/Sounds.h"

#include <utility>

namespace six {

Notes notesOfCoin() {
    const int rate = kSoundRate;
    Mix mix(rate, 0.35);
    // Two close partials of a small metal disc, the second a touch later.
    mix.stamp(0.0, play::strike(rate, 2637.02, 0.09), 0.5f, Pan(0.1));   // E7
    mix.stamp(0.0, play::strike(rate, 3951.07, 0.06), 0.3f, Pan(0.1));   // B7
    mix.stamp(0.05, play::strike(rate, 3135.96, 0.08), 0.4f, Pan(-0.1)); // G7
    mix.fadeOut(0.12);
    return {std::move(mix), kQuietPeak};
}

} // namespace six
