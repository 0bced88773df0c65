// The instruments the table's sounds are played on: struck rings, dice knocks, noise swells,
// small bells, a plucked zither string, a bamboo flute and the festival percussion.
#include "sound/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace six::play {

using dsp::kTau;

namespace {

// A ring is dropped once it has fallen this far below its start (about -80 dB).
constexpr float kSilent = 1e-4f;

// One cycle of the flute's tone: a strong fundamental and a few soft overtones.
const std::array<float, 2048>& fluteCycle() {
    static const std::array<float, 2048> cycle = [] {
        std::array<float, 2048> table{};
        for (std::size_t i = 0; i < table.size(); ++i) {
            const double p = kTau * static_cast<double>(i) / static_cast<double>(table.size());
            table[i] = static_cast<float>(std::sin(p) + 0.30 * std::sin(2 * p) +
                                          0.12 * std::sin(3 * p) + 0.05 * std::sin(4 * p));
        }
        return table;
    }();
    return cycle;
}

} // namespace

void strike(Mix& mix, double at, double hz, double decay, float gain, Pan pan) {
    if (hz <= 0 || hz >= mix.rate() / 2.0) {
        return;
    }
    dsp::Ring ring(hz, decay, mix.rate());
    for (std::size_t i = mix.frameAt(at); i < mix.frames() && ring.amplitude() > kSilent; ++i) {
        const float v = ring() * gain;
        mix.add(i, v, pan.left, pan.right);
    }
}

void swell(Mix& mix, dsp::Noise& noise, double at, double length, double centreHz, double q,
           float gain, Pan pan) {
    dsp::BandPass filter(centreHz, q, mix.rate());
    const std::size_t start = mix.frameAt(at);
    const std::size_t count = mix.frameAt(length);
    for (std::size_t n = 0; n < count; ++n) {
        const double shape =
            std::sin(std::numbers::pi * static_cast<double>(n) / static_cast<double>(count));
        const float v = filter(noise.white()) * gain * static_cast<float>(shape * shape);
        mix.add(start + n, v, pan.left, pan.right);
    }
}

void knock(Mix& mix, dsp::Noise& noise, double at, double hz, float gain, Pan pan) {
    // The tick of the corner hitting the surface, then the two modes it rings in.
    dsp::BandPass tick(hz * 1.4, 2.0, mix.rate());
    const std::size_t start = mix.frameAt(at);
    const std::size_t tickLength = mix.frameAt(0.003);
    for (std::size_t n = 0; n < tickLength; ++n) {
        const float fade = 1.0f - static_cast<float>(n) / static_cast<float>(tickLength);
        mix.add(start + n, tick(noise.white()) * gain * 2.5f * fade, pan.left, pan.right);
    }
    strike(mix, at, hz, 0.016, gain * 0.6f, pan);
    strike(mix, at, hz * 1.57, 0.009, gain * 0.35f, pan);
}

void bell(Mix& mix, double at, double hz, double ring, float gain, Pan pan) {
    // The partials of a free bar, the higher ones dying first; a slightly detuned twin of the
    // fundamental makes it shimmer.
    constexpr std::array<double, 4> ratio{1.0, 2.756, 5.404, 8.933};
    constexpr std::array<float, 4> level{1.0f, 0.42f, 0.2f, 0.09f};
    constexpr std::array<double, 4> decay{1.0, 0.45, 0.22, 0.11};
    for (std::size_t k = 0; k < ratio.size(); ++k) {
        strike(mix, at, hz * ratio[k], decay[k] * ring, gain * level[k], pan);
    }
    strike(mix, at, hz * 1.0045, ring * 0.8, gain * 0.35f, pan);
}

void pluck(Mix& mix, dsp::Noise& noise, double at, double hz, double length, double bright,
           float gain, Pan pan) {
    // A delay line one period long, filled with a burst of noise and averaged on every pass; an
    // all-pass stage tunes the fractional part of the period.
    const double period = mix.rate() / hz - 0.5;
    const auto whole = static_cast<std::size_t>(std::max(2.0, std::floor(period)));
    const double frac = std::clamp(period - static_cast<double>(whole), 0.05, 0.95);
    const auto tune = static_cast<float>((1.0 - frac) / (1.0 + frac));
    std::vector<float> line(whole);
    dsp::LowPass colour(400.0 + 9000.0 * bright, mix.rate());
    for (float& v : line) {
        v = colour(noise.white());
    }
    const auto damping = static_cast<float>(0.4985 + 0.0012 * bright);
    const std::size_t start = mix.frameAt(at);
    const std::size_t count = mix.frameAt(length);
    const std::size_t fadeFrom = count - std::min(count, mix.frameAt(0.05));
    float last = 0;
    float tuned = 0;
    std::size_t at0 = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t next = at0 + 1 == whole ? 0 : at0 + 1;
        const float out = line[at0];
        const float averaged = damping * (out + line[next]);
        tuned = tune * (averaged - tuned) + last;
        last = averaged;
        line[at0] = tuned;
        at0 = next;
        float v = out * gain;
        if (n >= fadeFrom) {
            v *= static_cast<float>(count - n) / static_cast<float>(count - fadeFrom);
        }
        mix.add(start + n, v, pan.left, pan.right);
    }
}

void flute(Mix& mix, dsp::Noise& noise, double at, double length, double hz, float gain, Pan pan) {
    const auto& cycle = fluteCycle();
    const double size = static_cast<double>(cycle.size());
    const std::size_t start = mix.frameAt(at);
    const std::size_t count = mix.frameAt(length + 0.06); // a short release past the written length
    const double rate = mix.rate();
    dsp::Sine vibrato(5.3, mix.rate());
    dsp::BandPass breath(hz * 2.0, 1.5, mix.rate());
    double phase = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / rate;
        const double attack = std::min(1.0, t / 0.035);
        const double release = std::clamp((length + 0.06 - t) / 0.08, 0.0, 1.0);
        const double sustain = 1.0 - 0.25 * std::min(1.0, t / 1.5);
        const double envelope = attack * release * sustain;
        const double depth = 0.0055 * std::min(1.0, t / 0.3);
        phase += size * hz * (1.0 + depth * vibrato()) / rate;
        if (phase >= size) {
            phase -= size;
        }
        const auto index = static_cast<std::size_t>(phase);
        const double part = phase - static_cast<double>(index);
        const double tone =
            cycle[index] + part * (cycle[(index + 1) % cycle.size()] - cycle[index]);
        const double air = breath(noise.white()) * (0.25 + 1.2 * (1.0 - attack));
        const auto v = static_cast<float>((tone + air) * envelope) * gain;
        mix.add(start + n, v, pan.left, pan.right);
    }
}

void woodblock(Mix& mix, double at, double hz, float gain, Pan pan) {
    strike(mix, at, hz, 0.028, gain, pan);
    strike(mix, at, hz * 1.48, 0.014, gain * 0.5f, pan);
    strike(mix, at, hz * 2.9, 0.006, gain * 0.3f, pan);
}

void drum(Mix& mix, dsp::Noise& noise, double at, float gain, Pan pan) {
    strike(mix, at, 82, 0.16, gain, pan);
    strike(mix, at, 131, 0.06, gain * 0.6f, pan);
    dsp::LowPass slap(1800, mix.rate());
    const std::size_t start = mix.frameAt(at);
    const std::size_t count = mix.frameAt(0.03);
    for (std::size_t n = 0; n < count; ++n) {
        const float fade = 1.0f - static_cast<float>(n) / static_cast<float>(count);
        mix.add(start + n, slap(noise.white()) * gain * 0.9f * fade * fade, pan.left, pan.right);
    }
}

void cymbals(Mix& mix, dsp::Noise& noise, double at, float gain, Pan pan) {
    // Bright noise (white minus its low part) under a few inharmonic metal modes.
    dsp::LowPass body(3500, mix.rate());
    const std::size_t start = mix.frameAt(at);
    const std::size_t count = mix.frameAt(0.9);
    const float fall = static_cast<float>(std::exp(-1.0 / (0.22 * mix.rate())));
    float level = gain * 0.5f;
    for (std::size_t n = 0; n < count; ++n) {
        const float w = noise.white();
        mix.add(start + n, (w - body(w)) * level, pan.left, pan.right);
        level *= fall;
    }
    for (double hz : {3150.0, 4420.0, 5970.0, 7330.0}) {
        strike(mix, at, hz, 0.25, gain * 0.07f, pan);
    }
}

void gong(Mix& mix, double at, double hz, float gain, Pan pan) {
    constexpr std::array<double, 5> ratio{1.0, 1.52, 2.03, 2.71, 3.96};
    constexpr std::array<float, 5> level{1.0f, 0.55f, 0.4f, 0.25f, 0.12f};
    constexpr std::array<double, 5> decay{2.2, 1.6, 1.2, 0.8, 0.5};
    for (std::size_t k = 0; k < ratio.size(); ++k) {
        strike(mix, at, hz * ratio[k], decay[k], gain * level[k], pan);
    }
}

} // namespace six::play
