// c_coin, c_coin2, c_coin3, c_coin4: the voices of chips reaching the player. Each is a small
// handful of coins landing, a little different from the others in pitch, spacing and place in
// the stereo field, so that voices sounding together are heard as many coins, not one repeated.
#include "sound/Instruments.h"
#include "sound/Mix.h"
#include "sound/Sounds.h"

#include <array>
#include <cmath>
#include <utility>

namespace six {

Notes notesOfCoinVoice(int voice) {
    struct Coins {
        double transpose; // semitones
        std::array<double, 3> at;
        double pan;
    };
    static constexpr std::array<Coins, kCoinVoices> voices{{
        {0, {0.0, 0.045, 0.11}, 0.15},
        {2, {0.0, 0.06, 0.095}, -0.25},
        {-3, {0.0, 0.03, 0.12}, 0.35},
        {5, {0.0, 0.075, 0.13}, -0.05},
    }};
    const Coins& v = voices.at(static_cast<std::size_t>(voice));
    const double k = std::pow(2.0, v.transpose / 12);
    const int rate = kSoundRate;
    Mix mix(rate, 0.25);
    // Each coin: two close partials of a small metal disc and a duller third, the later coins a
    // little softer as they settle on the pile.
    for (std::size_t c = 0; c < v.at.size(); ++c) {
        const double at = v.at[c];
        const float g = 1.0f - 0.22f * static_cast<float>(c);
        const Pan pan(v.pan + 0.12 * static_cast<double>(c) - 0.12);
        const double hz = 2637.02 * k * (1 + 0.03 * static_cast<double>(c)); // near E7
        mix.stamp(at, play::strikeVoice(rate, hz, 0.09), 0.5f * g, pan);
        mix.stamp(at, play::strikeVoice(rate, hz * 1.4983, 0.06), 0.3f * g, pan);
        mix.stamp(at + 0.004, play::strikeVoice(rate, hz * 0.6, 0.05), 0.25f * g, pan);
    }
    mix.fadeOut(0.08);
    return {std::move(mix), kCoinPeak};
}

} // namespace six
