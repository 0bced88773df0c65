// The instruments the table's sounds are played on: struck rings, dice knocks, noise swells,
// small bells, a plucked zither string, a bamboo flute and the festival percussion.
#include "sound/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace six::play {

using dsp::kTau;

namespace {

// A ring is cut once it has fallen 60 dB below its start.
constexpr double kDecaysToSilence = 6.9;

std::size_t framesOf(double seconds, int rate) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * rate);
}

// The flute's release after the held length.
constexpr double kFluteRelease = 0.07;

// A pluck's delay line, one period long (less its fractional part).
std::size_t pluckLine(double period) {
    return static_cast<std::size_t>(std::max(2.0, std::floor(period)));
}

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

void ring(Take& take, int rate, double offset, double hz, double decay, float gain) {
    if (hz <= 0 || hz >= rate / 2.0) {
        return; // above the highest frequency the rate can carry
    }
    const std::size_t start = framesOf(offset, rate);
    const std::size_t end = start + framesOf(decay * kDecaysToSilence, rate);
    if (take.size() < end) {
        take.resize(end, 0.0f);
    }
    dsp::Ring osc(hz, decay, rate);
    for (std::size_t i = start; i < end; ++i) {
        take[i] += osc() * gain;
    }
}

Take strike(int rate, double hz, double decay) {
    Take take;
    ring(take, rate, 0, hz, decay, 1.0f);
    return take;
}

Take swell(dsp::Noise& noise, int rate, double length, double centreHz, double q) {
    dsp::BandPass filter(centreHz, q, rate);
    Take take(framesOf(length, rate));
    const double count = static_cast<double>(take.size());
    for (std::size_t n = 0; n < take.size(); ++n) {
        const double shape = std::sin(std::numbers::pi * static_cast<double>(n) / count);
        take[n] = filter(noise.white()) * static_cast<float>(shape * shape);
    }
    return take;
}

Take knock(dsp::Noise& noise, int rate, double hz) {
    // The tick of a corner hitting the surface, then the two modes the die rings in.
    Take take;
    ring(take, rate, 0, hz, 0.016, 0.6f);
    ring(take, rate, 0, hz * 1.57, 0.009, 0.35f);
    dsp::BandPass tick(hz * 1.4, 2.0, rate);
    const std::size_t tickLength = std::min(take.size(), framesOf(0.003, rate));
    for (std::size_t n = 0; n < tickLength; ++n) {
        const float fade = 1.0f - static_cast<float>(n) / static_cast<float>(tickLength);
        take[n] += tick(noise.white()) * 2.5f * fade;
    }
    return take;
}

Take bell(int rate, double hz, double sustain) {
    // The partials of a free bar, the higher ones dying first; a slightly detuned twin of the
    // fundamental makes it shimmer.
    constexpr std::array<double, 4> ratio{1.0, 2.756, 5.404, 8.933};
    constexpr std::array<float, 4> level{1.0f, 0.42f, 0.2f, 0.09f};
    constexpr std::array<double, 4> decay{1.0, 0.45, 0.22, 0.11};
    Take take;
    for (std::size_t k = 0; k < ratio.size(); ++k) {
        ring(take, rate, 0, hz * ratio[k], decay[k] * sustain, level[k]);
    }
    ring(take, rate, 0, hz * 1.0045, sustain * 0.8, 0.35f);
    return take;
}

Take pluck(dsp::Noise& noise, int rate, double hz, double length, double bright) {
    // A delay line one period long, filled with a burst of noise and averaged on every pass; an
    // all-pass stage tunes the fractional part of the period.
    const double period = rate / hz - 0.5;
    const std::size_t whole = pluckLine(period);
    const double frac = std::clamp(period - static_cast<double>(whole), 0.05, 0.95);
    const auto tune = static_cast<float>((1.0 - frac) / (1.0 + frac));
    std::vector<float> line(whole);
    dsp::LowPass colour(400.0 + 9000.0 * bright, rate);
    float mean = 0;
    for (float& v : line) {
        v = colour(noise.white());
        mean += v / static_cast<float>(whole);
    }
    // A string at rest has no offset: what is left of the burst's average would never decay.
    for (float& v : line) {
        v -= mean;
    }
    const auto damping = static_cast<float>(0.4985 + 0.0012 * bright);
    Take take(pluckFrames(rate, length));
    const std::size_t fadeFrom = take.size() - std::min(take.size(), framesOf(0.05, rate));
    float last = 0;
    float tuned = 0;
    std::size_t at = 0;
    for (std::size_t n = 0; n < take.size(); ++n) {
        const std::size_t next = at + 1 == whole ? 0 : at + 1;
        const float out = line[at];
        const float averaged = damping * (out + line[next]);
        tuned = tune * (averaged - tuned) + last;
        last = averaged;
        line[at] = tuned;
        at = next;
        take[n] = n < fadeFrom ? out
                               : out * static_cast<float>(take.size() - n) /
                                     static_cast<float>(take.size() - fadeFrom);
    }
    return take;
}

Take flute(dsp::Noise& noise, int rate, double hz, double length) {
    constexpr double kRelease = kFluteRelease;
    const auto& cycle = fluteCycle();
    const double size = static_cast<double>(cycle.size());
    const double step = size * hz / rate;
    Take take(fluteFrames(rate, length));
    dsp::Sine vibrato(5.3, rate);
    dsp::BandPass breath(hz * 2.0, 1.5, rate);
    double phase = 0;
    for (std::size_t n = 0; n < take.size(); ++n) {
        const double t = static_cast<double>(n) / rate;
        const double attack = std::min(1.0, t / 0.035);
        const double release = std::min(1.0, (length + kRelease - t) / kRelease);
        const double sustain = 1.0 - 0.25 * std::min(1.0, t / 1.5);
        const double depth = 0.0055 * std::min(1.0, t / 0.3);
        phase += step * (1.0 + depth * vibrato());
        if (phase >= size) {
            phase -= size;
        }
        const auto index = static_cast<std::size_t>(phase);
        const double part = phase - static_cast<double>(index);
        const double tone =
            cycle[index] + part * (cycle[(index + 1) % cycle.size()] - cycle[index]);
        const double air = breath(noise.white()) * (0.25 + 1.2 * (1.0 - attack));
        take[n] = static_cast<float>((tone + air) * attack * release * sustain);
    }
    return take;
}

std::size_t pluckDraws(int rate, double hz) {
    return pluckLine(rate / hz - 0.5);
}

std::size_t pluckFrames(int rate, double length) {
    return framesOf(length, rate);
}

std::size_t fluteFrames(int rate, double length) {
    return framesOf(length + kFluteRelease, rate);
}

Take woodblock(int rate, double hz) {
    Take take;
    ring(take, rate, 0, hz, 0.028, 1.0f);
    ring(take, rate, 0, hz * 1.48, 0.014, 0.5f);
    ring(take, rate, 0, hz * 2.9, 0.006, 0.3f);
    return take;
}

Take drum(dsp::Noise& noise, int rate) {
    Take take;
    ring(take, rate, 0, 82, 0.16, 1.0f);
    ring(take, rate, 0, 131, 0.06, 0.6f);
    dsp::LowPass slap(1800, rate);
    const std::size_t count = framesOf(0.03, rate);
    for (std::size_t n = 0; n < count; ++n) {
        const float fade = 1.0f - static_cast<float>(n) / static_cast<float>(count);
        take[n] += slap(noise.white()) * 0.9f * fade * fade;
    }
    return take;
}

Take cymbals(dsp::Noise& noise, int rate) {
    // Bright noise (white minus its low part) under a few inharmonic metal modes.
    Take take;
    for (double hz : {3150.0, 4420.0, 5970.0, 7330.0}) {
        ring(take, rate, 0, hz, 0.25, 0.07f);
    }
    dsp::LowPass body(3500, rate);
    const auto fall = static_cast<float>(std::exp(-1.0 / (0.22 * rate)));
    float level = 0.5f;
    for (float& v : take) {
        const float w = noise.white();
        v += (w - body(w)) * level;
        level *= fall;
    }
    return take;
}

namespace {

// The gong's modes: frequency ratios, levels and decays.
constexpr std::array<double, 5> kGongRatio{1.0, 1.52, 2.03, 2.71, 3.96};
constexpr std::array<float, 5> kGongLevel{1.0f, 0.55f, 0.4f, 0.25f, 0.12f};
constexpr std::array<double, 5> kGongDecay{1.6, 1.2, 0.9, 0.6, 0.4};

} // namespace

Take gong(int rate, double hz) {
    Take take;
    for (std::size_t k = 0; k < kGongRatio.size(); ++k) {
        ring(take, rate, 0, hz * kGongRatio[k], kGongDecay[k], kGongLevel[k]);
    }
    return take;
}

std::size_t gongFrames(int rate, double hz) {
    std::size_t frames = 0;
    for (std::size_t k = 0; k < kGongRatio.size(); ++k) {
        const double mode = hz * kGongRatio[k];
        if (mode > 0 && mode < rate / 2.0) { // the modes ring() plays
            frames = std::max(frames, framesOf(kGongDecay[k] * kDecaysToSilence, rate));
        }
    }
    return frames;
}

} // namespace six::play
