// c_click: a stake chip coming to rest on its square, a short dry clack of clay on felt.
#include "sound/Instruments.h"
#include "sound/Mix.h"
#include "sound/Sounds.h"

#include <utility>

namespace six {

Notes notesOfClick() {
    const int rate = kSoundRate;
    Mix mix(rate, 0.12);
    dsp::Noise noise(0x71c4);
    mix.stamp(0.0, play::knockVoice(noise, rate, 2400), 0.8f, Pan(0));
    mix.stamp(0.0, play::strikeVoice(rate, 3900, 0.012), 0.25f, Pan(0));
    mix.fadeOut(0.05);
    return {std::move(mix), kClickPeak};
}

} // namespace six
