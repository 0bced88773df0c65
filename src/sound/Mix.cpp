// A floating-point stereo mixing buffer that voices are added into and that ends as 16-bit PCM.
#include "sound/Mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace six {

namespace {

// Rounds a scaled sample to the nearest 16-bit value.
std::int16_t toPcm(double v) {
    return static_cast<std::int16_t>(v >= 0 ? static_cast<int>(v + 0.5)
                                            : static_cast<int>(v - 0.5));
}

} // namespace

Mix::Mix(int rate, double seconds)
    : sampleRate(rate), left(static_cast<std::size_t>(std::max(0.0, seconds) * rate), 0.0f),
      right(left.size(), 0.0f) {}

std::size_t Mix::frameAt(double seconds) const {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * sampleRate);
}

void Mix::stamp(double at, const std::vector<float>& take, float gain, const Pan& pan) {
    const std::size_t start = frameAt(at);
    if (start >= left.size()) {
        return;
    }
    const std::size_t count = std::min(take.size(), left.size() - start);
    const float gl = gain * pan.left;
    const float gr = gain * pan.right;
    float* l = left.data() + start;
    float* r = right.data() + start;
    for (std::size_t i = 0; i < count; ++i) {
        l[i] += take[i] * gl;
        r[i] += take[i] * gr;
    }
}

void Mix::fadeOut(double seconds) {
    const std::size_t count = std::min(frameAt(seconds), left.size());
    const std::size_t from = left.size() - count;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = 1.0 - static_cast<double>(i + 1) / static_cast<double>(count);
        const auto g = static_cast<float>(x * x * (3.0 - 2.0 * x));
        left[from + i] *= g;
        right[from + i] *= g;
    }
}

float Mix::peak() const {
    float loudest = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        loudest = std::max({loudest, std::abs(left[i]), std::abs(right[i])});
    }
    return loudest;
}

void Mix::removeOffset() {
    const auto keep = static_cast<float>(1.0 - 2.0 * std::numbers::pi * 8.0 / sampleRate);
    // Both channels in one pass: their two filter chains run side by side.
    float inL = 0, outL = 0, inR = 0, outR = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        const float l = left[i] - inL + keep * outL;
        const float r = right[i] - inR + keep * outR;
        inL = left[i];
        inR = right[i];
        left[i] = outL = l;
        right[i] = outR = r;
    }
}

SoundBuffer Mix::toBuffer(double peakLevel) {
    removeOffset();
    SoundBuffer out;
    out.sampleRate = sampleRate;
    out.channels = 2;
    out.samples.resize(left.size() * 2);
    const float loudest = peak();
    const double scale = loudest > 0 ? peakLevel * 32767.0 / loudest : 0.0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        out.samples[2 * i] = toPcm(left[i] * scale);
        out.samples[2 * i + 1] = toPcm(right[i] * scale);
    }
    return out;
}

Pan::Pan(double position) {
    const double angle = (std::clamp(position, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    left = static_cast<float>(std::cos(angle));
    right = static_cast<float>(std::sin(angle));
}

} // namespace six
