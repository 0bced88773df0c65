// Small building blocks the sounds are made of: a repeatable noise source, a resonant filter, a
// fast sine and a damped resonator.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace six::dsp {

constexpr double kTau = 2.0 * std::numbers::pi;

// A repeatable white-noise and dice-throw source (xorshift); the same seed gives the same sound.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed == 0 ? 0x9e3779b9u : seed) {}
    // The next raw 32-bit value.
    std::uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // White noise in [-1, 1).
    float white() { return static_cast<float>(next() >> 8) / 8388608.0f - 1.0f; }
    // Moves past `count` values, as drawing them would.
    void skip(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            next();
    }
    // A uniform value in [lo, hi).
    double between(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(next() >> 8) / 16777216.0;
    }

private:
    std::uint32_t state;
};

// A two-pole band-pass filter with unit gain at its centre.
class BandPass {
public:
    BandPass(double centreHz, double q, int sampleRate) {
        const double w = kTau * centreHz / sampleRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0 = static_cast<float>(alpha / a0);
        a1 = static_cast<float>(-2.0 * std::cos(w) / a0);
        a2 = static_cast<float>((1.0 - alpha) / a0);
    }
    float operator()(float x) {
        const float y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    float b0, a1, a2;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// A one-pole low-pass filter.
class LowPass {
public:
    LowPass(double cutoffHz, int sampleRate)
        : k(static_cast<float>(1.0 - std::exp(-kTau * cutoffHz / sampleRate))) {}
    float operator()(float x) { return y += k * (x - y); }

private:
    float k;
    float y = 0;
};

// A sine oscillator by rotation (no sin call per sample); in double precision it keeps its
// amplitude over the length of a struck note.
class Sine {
public:
    Sine(double hz, int sampleRate, double phase = 0)
        : c(std::cos(kTau * hz / sampleRate)), s(std::sin(kTau * hz / sampleRate)),
          x(std::cos(phase)), y(std::sin(phase)) {}
    float operator()() {
        const double out = y;
        const double nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
        return static_cast<float>(out);
    }

private:
    double c, s, x, y;
};

// A struck resonance: a sine that decays exponentially, `decay` seconds to fall by 1/e. It runs
// as a two-pole recursion (one multiply-add chain per sample), starting at phase zero.
class Ring {
public:
    Ring(double hz, double decay, int sampleRate) {
        const double w = kTau * hz / sampleRate;
        const double r = std::exp(-1.0 / (decay * sampleRate));
        k1 = 2.0 * r * std::cos(w);
        k2 = r * r;
        next = r * std::sin(w);
    }
    // The next sample; the first is 0, the start of the sine.
    float operator()() {
        const double out = now;
        const double later = k1 * next - k2 * now;
        now = next;
        next = later;
        return static_cast<float>(out);
    }

private:
    double k1 = 0, k2 = 0;
    double now = 0;  // this sample
    double next = 0; // the one after it
};

} // namespace six::dsp
