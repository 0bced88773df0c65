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

namespace {

// A voice's whole take.
Take whole(Voice& voice) {
    Take take(voice.frames());
    voice.play(take.data(), take.size());
    return take;
}

} // namespace

Pluck::Pluck(dsp::Noise& noise, int rate, double hz, double length, double bright) {
    // A delay line one period long, filled with a burst of noise and averaged on every pass; an
    // all-pass stage tunes the fractional part of the period.
    const double period = rate / hz - 0.5;
    const std::size_t whole = pluckLine(period);
    const double frac = std::clamp(period - static_cast<double>(whole), 0.05, 0.95);
    tune_ = static_cast<float>((1.0 - frac) / (1.0 + frac));
    line_.resize(whole);
    dsp::LowPass colour(400.0 + 9000.0 * bright, rate);
    float mean = 0;
    for (float& v : line_) {
        v = colour(noise.white());
        mean += v / static_cast<float>(whole);
    }
    // A string at rest has no offset: what is left of the burst's average would never decay.
    for (float& v : line_) {
        v -= mean;
    }
    damping_ = static_cast<float>(0.4985 + 0.0012 * bright);
    frames_ = pluckFrames(rate, length);
    fadeFrom_ = frames_ - std::min(frames_, framesOf(0.05, rate));
}

void Pluck::play(float* take, std::size_t count) {
    const std::size_t whole = line_.size();
    for (std::size_t i = 0; i < count; ++i, ++n_) {
        const std::size_t next = at_ + 1 == whole ? 0 : at_ + 1;
        const float out = line_[at_];
        const float averaged = damping_ * (out + line_[next]);
        tuned_ = tune_ * (averaged - tuned_) + last_;
        last_ = averaged;
        line_[at_] = tuned_;
        at_ = next;
        take[i] = n_ < fadeFrom_ ? out
                                 : out * static_cast<float>(frames_ - n_) /
                                       static_cast<float>(frames_ - fadeFrom_);
    }
}

Take pluck(dsp::Noise& noise, int rate, double hz, double length, double bright) {
    Pluck voice(noise, rate, hz, length, bright);
    return whole(voice);
}

Flute::Flute(dsp::Noise& noise, int rate, double hz, double length)
    : noise_(noise), rate_(rate), length_(length),
      step_(static_cast<double>(fluteCycle().size()) * hz / rate),
      frames_(fluteFrames(rate, length)), vibrato_(5.3, rate), breath_(hz * 2.0, 1.5, rate) {
    noise.skip(frames_);
}

void Flute::play(float* take, std::size_t count) {
    constexpr double kRelease = kFluteRelease;
    const auto& cycle = fluteCycle();
    const double size = static_cast<double>(cycle.size());
    for (std::size_t i = 0; i < count; ++i, ++n_) {
        const double t = static_cast<double>(n_) / rate_;
        const double attack = std::min(1.0, t / 0.035);
        const double release = std::min(1.0, (length_ + kRelease - t) / kRelease);
        const double sustain = 1.0 - 0.25 * std::min(1.0, t / 1.5);
        const double depth = 0.0055 * std::min(1.0, t / 0.3);
        phase_ += step_ * (1.0 + depth * vibrato_());
        if (phase_ >= size) {
            phase_ -= size;
        }
        const auto index = static_cast<std::size_t>(phase_);
        const double part = phase_ - static_cast<double>(index);
        const double tone =
            cycle[index] + part * (cycle[(index + 1) % cycle.size()] - cycle[index]);
        const double air = breath_(noise_.white()) * (0.25 + 1.2 * (1.0 - attack));
        take[i] = static_cast<float>((tone + air) * attack * release * sustain);
    }
}

Take flute(dsp::Noise& noise, int rate, double hz, double length) {
    Flute voice(noise, rate, hz, length);
    return whole(voice);
}

std::size_t pluckFrames(int rate, double length) {
    return framesOf(length, rate);
}

std::size_t fluteFrames(int rate, double length) {
    return framesOf(length + kFluteRelease, rate);
}

void Modes::add(int rate, double hz, double decay, float gain) {
    if (hz <= 0 || hz >= rate / 2.0) {
        return; // as ring() leaves it out
    }
    const std::size_t end = framesOf(decay * kDecaysToSilence, rate);
    modes_.push_back({dsp::Ring(hz, decay, rate), gain, end});
    frames_ = std::max(frames_, end);
}

void Struck::play(float* take, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        take[i] = modes_.next();
}

Struck woodblockVoice(int rate, double hz) {
    Modes modes;
    modes.add(rate, hz, 0.028, 1.0f);
    modes.add(rate, hz * 1.48, 0.014, 0.5f);
    modes.add(rate, hz * 2.9, 0.006, 0.3f);
    return Struck(std::move(modes));
}

Take woodblock(int rate, double hz) {
    Struck voice = woodblockVoice(rate, hz);
    return whole(voice);
}

Drum::Drum(dsp::Noise& noise, int rate)
    : noise_(noise), slap_(1800, rate), slapFrames_(framesOf(0.03, rate)) {
    modes_.add(rate, 82, 0.16, 1.0f);
    modes_.add(rate, 131, 0.06, 0.6f);
    noise.skip(slapFrames_);
}

void Drum::play(float* take, std::size_t count) {
    // A low body and, over its first moment, a slap of noise.
    for (std::size_t i = 0; i < count; ++i, ++n_) {
        take[i] = modes_.next();
        if (n_ < slapFrames_) {
            const float fade = 1.0f - static_cast<float>(n_) / static_cast<float>(slapFrames_);
            take[i] += slap_(noise_.white()) * 0.9f * fade * fade;
        }
    }
}

Take drum(dsp::Noise& noise, int rate) {
    Drum voice(noise, rate);
    return whole(voice);
}

Cymbals::Cymbals(dsp::Noise& noise, int rate)
    : noise_(noise), body_(3500, rate), fall_(static_cast<float>(std::exp(-1.0 / (0.22 * rate)))) {
    // Bright noise (white minus its low part) under a few inharmonic metal modes.
    for (double hz : {3150.0, 4420.0, 5970.0, 7330.0}) {
        modes_.add(rate, hz, 0.25, 0.07f);
    }
    noise.skip(modes_.frames());
}

void Cymbals::play(float* take, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        take[i] = modes_.next();
        const float w = noise_.white();
        take[i] += (w - body_(w)) * level_;
        level_ *= fall_;
    }
}

Take cymbals(dsp::Noise& noise, int rate) {
    Cymbals voice(noise, rate);
    return whole(voice);
}

namespace {

// The gong's modes: frequency ratios, levels and decays.
constexpr std::array<double, 5> kGongRatio{1.0, 1.52, 2.03, 2.71, 3.96};
constexpr std::array<float, 5> kGongLevel{1.0f, 0.55f, 0.4f, 0.25f, 0.12f};
constexpr std::array<double, 5> kGongDecay{1.6, 1.2, 0.9, 0.6, 0.4};

} // namespace

Struck gongVoice(int rate, double hz) {
    Modes modes;
    for (std::size_t k = 0; k < kGongRatio.size(); ++k) {
        modes.add(rate, hz * kGongRatio[k], kGongDecay[k], kGongLevel[k]);
    }
    return Struck(std::move(modes));
}

Take gong(int rate, double hz) {
    Struck voice = gongVoice(rate, hz);
    return whole(voice);
}

} // namespace six::play
