// c_triple: one symbol on all three dice, on a staked square: a gong, a roll of festival drums
// and a bright run of bells up the pentatonic scale, the loudest sound of the table.
#include "sound/Instruments.h"
#include "sound/Mix.h"
#include "sound/Sounds.h"

#include <array>
#include <utility>

namespace six {

Notes notesOfTriple() {
    const int rate = kSoundRate;
    Mix mix(rate, 1.9);
    dsp::Noise noise(0x7319);
    mix.stamp(0.0, play::gongVoice(rate, 98.0), 0.5f, Pan(0.0)); // G2
    mix.stamp(0.0, play::cymbalsVoice(noise, rate), 0.4f, Pan(0.3));
    // A roll of six strokes, each its own voice (drawn on the noise in turn).
    for (int i = 0; i < 6; ++i)
        mix.stamp(0.06 * i, play::drumVoice(noise, rate), 0.3f + 0.06f * static_cast<float>(i),
                  Pan(-0.2));
    // G5 A5 B5 D6 E6 G6 B6 D7, two octaves of the scale, then a held pair.
    constexpr std::array<double, 8> run{783.99,  880.00,  987.77,  1174.66,
                                        1318.51, 1567.98, 1975.53, 2349.32};
    for (std::size_t i = 0; i < run.size(); ++i) {
        const double at = 0.36 + 0.06 * static_cast<double>(i);
        mix.stamp(at, play::bellVoice(rate, run[i], 0.4), 0.6f,
                  Pan(-0.6 + 0.17 * static_cast<double>(i)));
    }
    mix.stamp(0.86, play::bellVoice(rate, 1567.98, 0.9), 0.7f, Pan(-0.3));
    mix.stamp(0.86, play::bellVoice(rate, 1975.53, 0.9), 0.65f, Pan(0.3));
    mix.stamp(0.86, play::cymbalsVoice(noise, rate), 0.4f, Pan(-0.3));
    mix.fadeOut(0.5);
    return {std::move(mix), kTriplePeak};
}

} // namespace six
