// The instruments the table's sounds are played on: struck rings, dice knocks, noise swells,
// small bells, a plucked zither string, a bamboo flute and the festival percussion, each a voice
// that plays its note a block at a time.
#include "sound/Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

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

// Decaying sines from the onset, summed in the order added, each cut once it has died away.
class Modes {
public:
    void add(int rate, double hz, double decay, float gain) {
        if (hz <= 0 || hz >= rate / 2.0) {
            return; // above the highest frequency the rate can carry
        }
        const std::size_t end = framesOf(decay * kDecaysToSilence, rate);
        modes_.push_back({dsp::Ring(hz, decay, rate), gain, end});
        frames_ = std::max(frames_, end);
    }
    std::size_t frames() const { return frames_; }
    // The next sample of them all.
    float next() {
        float v = 0.0f;
        for (Mode& m : modes_)
            if (n_ < m.end)
                v += m.osc() * m.gain;
        ++n_;
        return v;
    }

private:
    struct Mode {
        dsp::Ring osc;
        float gain;
        std::size_t end;
    };
    std::vector<Mode> modes_;
    std::size_t frames_ = 0;
    std::size_t n_ = 0; // samples played
};

// A voice of some kind, copied as it stands.
template <class Kind> class Copied : public Voice {
public:
    std::unique_ptr<Voice> copy() const override {
        return std::make_unique<Kind>(static_cast<const Kind&>(*this));
    }
};

// Struck modes alone: a strike, a bell, a woodblock, a gong.
class Struck final : public Copied<Struck> {
public:
    explicit Struck(Modes modes) : modes_(std::move(modes)) {}
    std::size_t frames() const override { return modes_.frames(); }
    void play(float* take, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i)
            take[i] = modes_.next();
    }

private:
    Modes modes_;
};

class Swell final : public Copied<Swell> {
public:
    Swell(dsp::Noise& noise, int rate, double length, double centreHz, double q)
        : noise_(noise), filter_(centreHz, q, rate), frames_(framesOf(length, rate)) {
        noise.skip(frames_);
    }
    std::size_t frames() const override { return frames_; }
    void play(float* take, std::size_t count) override {
        const double all = static_cast<double>(frames_);
        for (std::size_t i = 0; i < count; ++i, ++n_) {
            const double shape = std::sin(std::numbers::pi * static_cast<double>(n_) / all);
            take[i] = filter_(noise_.white()) * static_cast<float>(shape * shape);
        }
    }

private:
    dsp::Noise noise_;
    dsp::BandPass filter_;
    std::size_t frames_;
    std::size_t n_ = 0;
};

class Knock final : public Copied<Knock> {
public:
    Knock(dsp::Noise& noise, int rate, double hz) : noise_(noise), tick_(hz * 1.4, 2.0, rate) {
        // The tick of a corner hitting the surface, then the two modes the die rings in.
        modes_.add(rate, hz, 0.016, 0.6f);
        modes_.add(rate, hz * 1.57, 0.009, 0.35f);
        tickFrames_ = std::min(modes_.frames(), framesOf(0.003, rate));
        noise.skip(tickFrames_);
    }
    std::size_t frames() const override { return modes_.frames(); }
    void play(float* take, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i, ++n_) {
            take[i] = modes_.next();
            if (n_ < tickFrames_) {
                const float fade = 1.0f - static_cast<float>(n_) / static_cast<float>(tickFrames_);
                take[i] += tick_(noise_.white()) * 2.5f * fade;
            }
        }
    }

private:
    Modes modes_;
    dsp::Noise noise_;
    dsp::BandPass tick_;
    std::size_t tickFrames_ = 0;
    std::size_t n_ = 0;
};

class Pluck final : public Copied<Pluck> {
public:
    Pluck(dsp::Noise& noise, int rate, double hz, double length, double bright) {
        // A delay line one period long, filled with a burst of noise and averaged on every
        // pass; an all-pass stage tunes the fractional part of the period.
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
        // A string at rest has no offset: what is left of the burst's average would never
        // decay.
        for (float& v : line_) {
            v -= mean;
        }
        damping_ = static_cast<float>(0.4985 + 0.0012 * bright);
        frames_ = framesOf(length, rate);
        fadeFrom_ = frames_ - std::min(frames_, framesOf(0.05, rate));
    }
    std::size_t frames() const override { return frames_; }
    void play(float* take, std::size_t count) override {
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

private:
    std::vector<float> line_;
    float tune_ = 0, damping_ = 0;
    std::size_t frames_ = 0, fadeFrom_ = 0;
    float last_ = 0, tuned_ = 0;
    std::size_t at_ = 0; // in the line
    std::size_t n_ = 0;  // samples played
};

class Flute final : public Copied<Flute> {
public:
    Flute(dsp::Noise& noise, int rate, double hz, double length)
        : noise_(noise), rate_(rate), length_(length),
          step_(static_cast<double>(fluteCycle().size()) * hz / rate),
          frames_(framesOf(length + kFluteRelease, rate)), vibrato_(5.3, rate),
          breath_(hz * 2.0, 1.5, rate) {
        noise.skip(frames_); // one value a frame
    }
    std::size_t frames() const override { return frames_; }
    void play(float* take, std::size_t count) override {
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

private:
    dsp::Noise noise_;
    int rate_;
    double length_, step_;
    std::size_t frames_;
    dsp::Sine vibrato_;
    dsp::BandPass breath_;
    double phase_ = 0;
    std::size_t n_ = 0;
};

class Drum final : public Copied<Drum> {
public:
    Drum(dsp::Noise& noise, int rate)
        : noise_(noise), slap_(1800, rate), slapFrames_(framesOf(0.03, rate)) {
        // A low body and, over its first moment, a slap of noise.
        modes_.add(rate, 82, 0.16, 1.0f);
        modes_.add(rate, 131, 0.06, 0.6f);
        noise.skip(slapFrames_);
    }
    std::size_t frames() const override { return modes_.frames(); }
    void play(float* take, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i, ++n_) {
            take[i] = modes_.next();
            if (n_ < slapFrames_) {
                const float fade = 1.0f - static_cast<float>(n_) / static_cast<float>(slapFrames_);
                take[i] += slap_(noise_.white()) * 0.9f * fade * fade;
            }
        }
    }

private:
    Modes modes_;
    dsp::Noise noise_;
    dsp::LowPass slap_;
    std::size_t slapFrames_;
    std::size_t n_ = 0;
};

class Cymbals final : public Copied<Cymbals> {
public:
    Cymbals(dsp::Noise& noise, int rate)
        : noise_(noise), body_(3500, rate),
          fall_(static_cast<float>(std::exp(-1.0 / (0.22 * rate)))) {
        // Bright noise (white minus its low part) under a few inharmonic metal modes.
        for (double hz : {3150.0, 4420.0, 5970.0, 7330.0}) {
            modes_.add(rate, hz, 0.25, 0.07f);
        }
        noise.skip(modes_.frames());
    }
    std::size_t frames() const override { return modes_.frames(); }
    void play(float* take, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i) {
            take[i] = modes_.next();
            const float w = noise_.white();
            take[i] += (w - body_(w)) * level_;
            level_ *= fall_;
        }
    }

private:
    Modes modes_;
    dsp::Noise noise_;
    dsp::LowPass body_;
    float fall_;
    float level_ = 0.5f;
};

// The gong's modes: frequency ratios, levels and decays.
constexpr std::array<double, 5> kGongRatio{1.0, 1.52, 2.03, 2.71, 3.96};
constexpr std::array<float, 5> kGongLevel{1.0f, 0.55f, 0.4f, 0.25f, 0.12f};
constexpr std::array<double, 5> kGongDecay{1.6, 1.2, 0.9, 0.6, 0.4};

// A voice's whole take.
Take whole(std::unique_ptr<Voice> voice) {
    Take take(voice->frames());
    voice->play(take.data(), take.size());
    return take;
}

} // namespace

std::unique_ptr<Voice> strikeVoice(int rate, double hz, double decay) {
    Modes modes;
    modes.add(rate, hz, decay, 1.0f);
    return std::make_unique<Struck>(std::move(modes));
}

std::unique_ptr<Voice> swellVoice(dsp::Noise& noise, int rate, double length, double centreHz,
                                  double q) {
    return std::make_unique<Swell>(noise, rate, length, centreHz, q);
}

std::unique_ptr<Voice> knockVoice(dsp::Noise& noise, int rate, double hz) {
    return std::make_unique<Knock>(noise, rate, hz);
}

std::unique_ptr<Voice> bellVoice(int rate, double hz, double sustain) {
    // The partials of a free bar, the higher ones dying first; a slightly detuned twin of the
    // fundamental makes it shimmer.
    constexpr std::array<double, 4> ratio{1.0, 2.756, 5.404, 8.933};
    constexpr std::array<float, 4> level{1.0f, 0.42f, 0.2f, 0.09f};
    constexpr std::array<double, 4> decay{1.0, 0.45, 0.22, 0.11};
    Modes modes;
    for (std::size_t k = 0; k < ratio.size(); ++k) {
        modes.add(rate, hz * ratio[k], decay[k] * sustain, level[k]);
    }
    modes.add(rate, hz * 1.0045, sustain * 0.8, 0.35f);
    return std::make_unique<Struck>(std::move(modes));
}

std::unique_ptr<Voice> pluckVoice(dsp::Noise& noise, int rate, double hz, double length,
                                  double bright) {
    return std::make_unique<Pluck>(noise, rate, hz, length, bright);
}

std::unique_ptr<Voice> fluteVoice(dsp::Noise& noise, int rate, double hz, double length) {
    return std::make_unique<Flute>(noise, rate, hz, length);
}

std::unique_ptr<Voice> woodblockVoice(int rate, double hz) {
    Modes modes;
    modes.add(rate, hz, 0.028, 1.0f);
    modes.add(rate, hz * 1.48, 0.014, 0.5f);
    modes.add(rate, hz * 2.9, 0.006, 0.3f);
    return std::make_unique<Struck>(std::move(modes));
}

std::unique_ptr<Voice> drumVoice(dsp::Noise& noise, int rate) {
    return std::make_unique<Drum>(noise, rate);
}

std::unique_ptr<Voice> cymbalsVoice(dsp::Noise& noise, int rate) {
    return std::make_unique<Cymbals>(noise, rate);
}

std::unique_ptr<Voice> gongVoice(int rate, double hz) {
    Modes modes;
    for (std::size_t k = 0; k < kGongRatio.size(); ++k) {
        modes.add(rate, hz * kGongRatio[k], kGongDecay[k], kGongLevel[k]);
    }
    return std::make_unique<Struck>(std::move(modes));
}

Take strike(int rate, double hz, double decay) {
    return whole(strikeVoice(rate, hz, decay));
}
Take swell(dsp::Noise& noise, int rate, double length, double centreHz, double q) {
    return whole(swellVoice(noise, rate, length, centreHz, q));
}
Take knock(dsp::Noise& noise, int rate, double hz) {
    return whole(knockVoice(noise, rate, hz));
}
Take bell(int rate, double hz, double sustain) {
    return whole(bellVoice(rate, hz, sustain));
}
Take pluck(dsp::Noise& noise, int rate, double hz, double length, double bright) {
    return whole(pluckVoice(noise, rate, hz, length, bright));
}
Take flute(dsp::Noise& noise, int rate, double hz, double length) {
    return whole(fluteVoice(noise, rate, hz, length));
}
Take woodblock(int rate, double hz) {
    return whole(woodblockVoice(rate, hz));
}
Take drum(dsp::Noise& noise, int rate) {
    return whole(drumVoice(noise, rate));
}
Take cymbals(dsp::Noise& noise, int rate) {
    return whole(cymbalsVoice(noise, rate));
}
Take gong(int rate, double hz) {
    return whole(gongVoice(rate, hz));
}

} // namespace six::play
