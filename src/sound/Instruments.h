// The instruments the table's sounds are played on: struck rings, dice knocks, noise swells,
// small bells, a plucked zither string, a bamboo flute and the festival percussion. Each one
// plays a single note at full strength into a mono take that a Mix then places; the tune's own
// instruments are voices too, which a Mix plays as its rendering reaches them.
#pragma once

#include "sound/Dsp.h"
#include "sound/Voice.h"

#include <memory>
#include <utility>
#include <vector>

namespace six::play {

// One mono note from its onset, at unit strength.
using Take = std::vector<float>;

// Adds a decaying sine to a take from `offset` seconds: `decay` seconds to fall by 1/e. The take
// grows to hold the ring until it has died away.
void ring(Take& take, int rate, double offset, double hz, double decay, float gain);

// A single decaying sine.
Take strike(int rate, double hz, double decay);
// Band-passed noise shaped by a smooth rise and fall over `length` seconds.
Take swell(dsp::Noise& noise, int rate, double length, double centreHz, double q);
// One die knocking on porcelain: a short noise tick and two resonant modes near `hz`.
Take knock(dsp::Noise& noise, int rate, double hz);
// A small bell with the inharmonic partials of a struck bar; `sustain` scales how long it rings.
Take bell(int rate, double hz, double sustain);
// A plucked string (Karplus-Strong) sounding for `length` seconds; `bright` from 0 to 1.
Take pluck(dsp::Noise& noise, int rate, double hz, double length, double bright);
// A bamboo flute note held for `length` seconds, with a breathy attack and a vibrato that grows
// in, and a short release after it.
Take flute(dsp::Noise& noise, int rate, double hz, double length);

// How long a pluck and a flute note are, known without making them.
std::size_t pluckFrames(int rate, double length);
std::size_t fluteFrames(int rate, double length);
// A hollow woodblock tap.
Take woodblock(int rate, double hz);
// A skin drum stroke: a low body and a slap of noise.
Take drum(dsp::Noise& noise, int rate);
// A clash of small cymbals.
Take cymbals(dsp::Noise& noise, int rate);
// A gong stroke that rings for seconds.
Take gong(int rate, double hz);

// The voices of the takes above: each plays the samples its take holds. A voice that draws on
// the noise as it plays has a copy of its own, and the noise it was given moves past the
// voice's share at once, as making the take would move it.

// Decaying sines summed in the order added, each cut once it has died away: ring() from the
// onset, one after another.
class Modes {
public:
    void add(int rate, double hz, double decay, float gain);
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

// The gong's and the woodblock's voice: struck modes alone.
class Struck final : public Voice {
public:
    explicit Struck(Modes modes) : modes_(std::move(modes)) {}
    std::size_t frames() const override { return modes_.frames(); }
    void play(float* out, std::size_t count) override;
    std::unique_ptr<Voice> copy() const override { return std::make_unique<Struck>(*this); }

private:
    Modes modes_;
};
Struck gongVoice(int rate, double hz);
Struck woodblockVoice(int rate, double hz);

// pluck()'s voice: its delay line is filled from the noise when it is made.
class Pluck final : public Voice {
public:
    Pluck(dsp::Noise& noise, int rate, double hz, double length, double bright);
    std::size_t frames() const override { return frames_; }
    void play(float* out, std::size_t count) override;
    std::unique_ptr<Voice> copy() const override { return std::make_unique<Pluck>(*this); }

private:
    std::vector<float> line_;
    float tune_, damping_;
    std::size_t frames_, fadeFrom_;
    float last_ = 0, tuned_ = 0;
    std::size_t at_ = 0; // in the line
    std::size_t n_ = 0;  // samples played
};

// flute()'s voice.
class Flute final : public Voice {
public:
    Flute(dsp::Noise& noise, int rate, double hz, double length);
    std::size_t frames() const override { return frames_; }
    void play(float* out, std::size_t count) override;
    std::unique_ptr<Voice> copy() const override { return std::make_unique<Flute>(*this); }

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

// drum()'s voice.
class Drum final : public Voice {
public:
    Drum(dsp::Noise& noise, int rate);
    std::size_t frames() const override { return modes_.frames(); }
    void play(float* out, std::size_t count) override;
    std::unique_ptr<Voice> copy() const override { return std::make_unique<Drum>(*this); }

private:
    Modes modes_;
    dsp::Noise noise_;
    dsp::LowPass slap_;
    std::size_t slapFrames_;
    std::size_t n_ = 0;
};

// cymbals()'s voice.
class Cymbals final : public Voice {
public:
    Cymbals(dsp::Noise& noise, int rate);
    std::size_t frames() const override { return modes_.frames(); }
    void play(float* out, std::size_t count) override;
    std::unique_ptr<Voice> copy() const override { return std::make_unique<Cymbals>(*this); }

private:
    Modes modes_;
    dsp::Noise noise_;
    dsp::LowPass body_;
    float fall_;
    float level_ = 0.5f;
};

} // namespace six::play
