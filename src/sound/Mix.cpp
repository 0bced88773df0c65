// A stereo mix of placed takes, rendered a block at a time into 16-bit PCM.
#include "sound/Mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace six {

namespace {

// Rounds a scaled sample to the nearest 16-bit value.
std::int16_t toPcm(double v) {
    return static_cast<std::int16_t>(v >= 0 ? static_cast<int>(v + 0.5)
                                            : static_cast<int>(v - 0.5));
}

} // namespace

Mix::Mix(int rate, double seconds)
    : sampleRate(rate), length(static_cast<std::size_t>(std::max(0.0, seconds) * rate)) {}

std::size_t Mix::frameAt(double seconds) const {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * sampleRate);
}

void Mix::stamp(double at, const std::vector<float>& take, float gain, const Pan& pan) {
    const std::size_t start = frameAt(at);
    if (start >= length) {
        return;
    }
    placed.push_back({start, take.data(), nullptr, std::min(take.size(), length - start),
                      gain * pan.left, gain * pan.right});
}

void Mix::stamp(double at, std::vector<float>&& take, float gain, const Pan& pan) {
    const std::size_t start = frameAt(at);
    if (start >= length) {
        return;
    }
    // Only what lands in the mix is kept (a gong rings on well past the end of the tune).
    take.resize(std::min(take.size(), length - start));
    take.shrink_to_fit();
    kept.push_back(std::move(take));
    stamp(at, kept.back(), gain, pan);
}

void Mix::stamp(double at, const LazyTake& take, float gain, const Pan& pan) {
    const std::size_t start = frameAt(at);
    if (start >= length) {
        return;
    }
    const std::size_t size = std::min(take.frames, length - start);
    placed.push_back({start, nullptr, &take, size, gain * pan.left, gain * pan.right});
    const auto use = std::find_if(lazies.begin(), lazies.end(),
                                  [&take](const LazyUse& u) { return u.take == &take; });
    if (use == lazies.end()) {
        lazies.push_back({&take, start, start + size});
    } else {
        use->from = std::min(use->from, start);
        use->to = std::max(use->to, start + size);
    }
}

void Mix::fadeOut(double seconds) {
    fadeFrames = std::min(frameAt(seconds), length);
}

void Mix::render(std::size_t from, std::size_t count, float* left, float* right) const {
    std::fill(left, left + count, 0.0f);
    std::fill(right, right + count, 0.0f);
    const std::size_t to = from + count;
    for (const Placed& p : placed) {
        const std::size_t end = p.start + p.size;
        if (p.start >= to || end <= from) {
            continue;
        }
        const std::size_t first = std::max(p.start, from);
        const std::size_t n = std::min(end, to) - first;
        const float* take = (p.lazy ? p.lazy->made.data() : p.samples) + (first - p.start);
        float* l = left + (first - from);
        float* r = right + (first - from);
        for (std::size_t i = 0; i < n; ++i) {
            l[i] += take[i] * p.left;
            r[i] += take[i] * p.right;
        }
    }
    const std::size_t fadeFrom = length - fadeFrames;
    for (std::size_t i = std::max(from, fadeFrom); i < to; ++i) {
        const double x =
            1.0 - static_cast<double>(i - fadeFrom + 1) / static_cast<double>(fadeFrames);
        const auto g = static_cast<float>(x * x * (3.0 - 2.0 * x));
        left[i - from] *= g;
        right[i - from] *= g;
    }
}

MixRender::MixRender(const Mix& mix, double peakLevel, Output output)
    : mix_(mix), peakLevel_(peakLevel), left_(std::min(kBlockFrames, mix.frames())),
      right_(left_.size()), output_(output) {
    offset_.keep = static_cast<float>(1.0 - 2.0 * std::numbers::pi * 8.0 / mix.rate());
    // The sound's own buffer is made first, before any note of the first pass: the notes come
    // and go around it, and it never has to find room among them.
    out_.sampleRate = mix.rate();
    out_.channels = 2;
    if (output_ == Output::Whole)
        out_.samples.resize(mix.frames() * 2);
    else
        block_.resize(left_.size() * 2);
}

void MixRender::rewind() {
    if (!writing_)
        return;
    next_ = 0;
    offset_ = Offset{offset_.keep};
    blockFrames_ = 0;
}

void MixRender::Offset::run(float* left, float* right, std::size_t count) {
    // Both channels in one pass: their two filter chains run side by side.
    for (std::size_t i = 0; i < count; ++i) {
        const float l = left[i] - inL + keep * outL;
        const float r = right[i] - inR + keep * outR;
        inL = left[i];
        inR = right[i];
        left[i] = outL = l;
        right[i] = outR = r;
    }
}

bool MixRender::step() {
    const std::size_t frames = mix_.frames();
    if (writing_ && next_ >= frames) {
        return false;
    }
    const std::size_t count = std::min(kBlockFrames, frames - next_);
    blockFrames_ = 0;
    makeLazyTakes(next_, next_ + count);
    mix_.render(next_, count, left_.data(), right_.data());
    dropLazyTakes(next_ + count);
    offset_.run(left_.data(), right_.data(), count);
    if (!writing_) {
        for (std::size_t i = 0; i < count; ++i) {
            loudest_ = std::max({loudest_, std::abs(left_[i]), std::abs(right_[i])});
        }
    } else {
        std::int16_t* out =
            output_ == Output::Whole ? out_.samples.data() + 2 * next_ : block_.data();
        for (std::size_t i = 0; i < count; ++i) {
            out[2 * i] = toPcm(left_[i] * scale_);
            out[2 * i + 1] = toPcm(right_[i] * scale_);
        }
        blockFrames_ = count;
    }
    next_ += count;
    if (!writing_ && next_ >= frames) {
        // The loudest sample is known: the second pass renders the same blocks again and
        // writes them.
        writing_ = true;
        next_ = 0;
        offset_ = Offset{offset_.keep};
        scale_ = loudest_ > 0 ? peakLevel_ * 32767.0 / loudest_ : 0.0;
    }
    return !writing_ || next_ < frames;
}

void MixRender::makeLazyTakes(std::size_t from, std::size_t to) {
    for (const Mix::LazyUse& use : mix_.lazyUses()) {
        if (use.from < to && use.to > from && use.take->made.empty() && use.take->frames > 0) {
            use.take->made = use.take->make();
            if (use.take->made.size() != use.take->frames) {
                throw std::logic_error("a take made later is not as long as it said");
            }
        }
    }
}

void MixRender::dropLazyTakes(std::size_t to) {
    for (const Mix::LazyUse& use : mix_.lazyUses()) {
        if (use.to <= to && !use.take->made.empty()) {
            std::vector<float>().swap(use.take->made);
        }
    }
}

SoundBuffer MixRender::take() {
    return std::move(out_);
}

Pan::Pan(double position) {
    const double angle = (std::clamp(position, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    left = static_cast<float>(std::cos(angle));
    right = static_cast<float>(std::sin(angle));
}

} // namespace six
