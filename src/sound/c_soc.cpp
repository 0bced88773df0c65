// c_soc: three dice rattling in the covered bowl as it is shaken, about a second.
#include "sound/Instruments.h"
#include "sound/Mix.h"
#include "sound/Sounds.h"

#include <array>
#include <utility>

namespace six {

Notes notesOfSoc() {
    const int rate = kSoundRate;
    Mix mix(rate, 1.05);
    dsp::Noise noise(0x50c50c);
    // Five strokes of the hands; the last ones are softer as the shake slows.
    constexpr std::array<double, 5> stroke{0.0, 0.16, 0.32, 0.49, 0.67};
    constexpr std::array<float, 5> force{1.0f, 0.95f, 0.9f, 0.78f, 0.6f};
    for (std::size_t s = 0; s < stroke.size(); ++s) {
        const double t = stroke[s];
        const Pan side(s % 2 == 0 ? -0.25 : 0.25);
        // The dice hit the bowl wall together: a dull thump and the bowl's own ring.
        mix.stamp(t, play::strikeVoice(rate, noise.between(150, 185), 0.035), 0.55f * force[s],
                  side);
        mix.stamp(t, play::strikeVoice(rate, noise.between(840, 900), 0.07), 0.08f * force[s],
                  side);
        // They roll under the bowl for the rest of the stroke.
        mix.stamp(t, play::swellVoice(noise, rate, 0.15, 2800, 1.2), 0.35f * force[s], side);
        // Each die knocks a few times as it tumbles.
        for (int die = 0; die < 3; ++die) {
            const int knocks = 2 + static_cast<int>(noise.next() % 3);
            for (int k = 0; k < knocks; ++k) {
                const double at = t + 0.004 + noise.between(0.0, 0.13);
                const auto gain = static_cast<float>(noise.between(0.3, 0.7)) * force[s];
                // Its place in the stereo field is drawn before the knock itself.
                const Pan place(noise.between(-0.45, 0.45));
                mix.stamp(at, play::knockVoice(noise, rate, noise.between(2100, 4000)), gain,
                          place);
            }
        }
    }
    // The dice settle on the plate: three quick knocks dying away.
    for (int k = 0; k < 3; ++k) {
        const double at = 0.84 + 0.035 * k + noise.between(0.0, 0.01);
        const Pan place(noise.between(-0.3, 0.3));
        mix.stamp(at, play::knockVoice(noise, rate, noise.between(2400, 3400)),
                  0.45f - 0.12f * static_cast<float>(k), place);
    }
    mix.fadeOut(0.05);
    return {std::move(mix), kEffectPeak};
}

} // namespace six
