// A floating-point stereo mixing buffer that voices are added into and that ends as 16-bit PCM.
#include "sound/Mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace six {

Mix::Mix(int rate, double seconds)
    : sampleRate(rate), left(static_cast<std::size_t>(std::max(0.0, seconds) * rate), 0.0f),
      right(left.size(), 0.0f) {}

std::size_t Mix::frameAt(double seconds) const {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * sampleRate);
}

float Mix::peak() const {
    float loudest = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        loudest = std::max({loudest, std::abs(left[i]), std::abs(right[i])});
    }
    return loudest;
}

SoundBuffer Mix::toBuffer(double peakLevel) const {
    SoundBuffer out;
    out.sampleRate = sampleRate;
    out.channels = 2;
    out.samples.resize(left.size() * 2);
    const float loudest = peak();
    const double scale = loudest > 0 ? peakLevel * 32767.0 / loudest : 0.0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        out.samples[2 * i] = static_cast<std::int16_t>(std::lround(left[i] * scale));
        out.samples[2 * i + 1] = static_cast<std::int16_t>(std::lround(right[i] * scale));
    }
    return out;
}

Pan::Pan(double position) {
    const double angle = (std::clamp(position, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    left = static_cast<float>(std::cos(angle));
    right = static_cast<float>(std::sin(angle));
}

} // namespace six
