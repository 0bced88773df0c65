// c_mo: the bowl lifted off the plate with a porcelain clink, then a bright reveal chime.
#include "sound/Instruments.h"
#include "sound/Mix.h"
#include "sound/Sounds.h"

#include <array>
#include <utility>

namespace six {

Notes notesOfMo() {
    const int rate = kSoundRate;
    Mix mix(rate, 2.2);
    dsp::Noise noise(0x3070);
    // The rim leaves the plate: a clink in two porcelain modes and a short breath of air.
    mix.stamp(0.0, play::strikeVoice(rate, 1180, 0.09), 0.45f, Pan(0.15));
    mix.stamp(0.0, play::strikeVoice(rate, 2890, 0.05), 0.22f, Pan(0.15));
    mix.stamp(0.0, play::swellVoice(noise, rate, 0.28, 1600, 0.7), 0.5f, Pan(0.3));
    // A rising run of small bells on the pentatonic scale, ending in a ringing pair.
    constexpr std::array<double, 4> run{783.99, 987.77, 1174.66, 1567.98}; // G5 B5 D6 G6
    for (std::size_t i = 0; i < run.size(); ++i) {
        const double at = 0.07 + 0.075 * static_cast<double>(i);
        mix.stamp(at, play::bellVoice(rate, run[i], 0.35), 0.5f,
                  Pan(-0.5 + 0.3 * static_cast<double>(i)));
    }
    mix.stamp(0.39, play::bellVoice(rate, 1975.53, 0.45), 0.55f, Pan(0.35));  // B6
    mix.stamp(0.39, play::bellVoice(rate, 1567.98, 0.45), 0.45f, Pan(-0.35)); // G6
    mix.fadeOut(0.5);
    return {std::move(mix), kEffectPeak};
}

} // namespace six
