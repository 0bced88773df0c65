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
    // The cast truncates toward zero, so half is added away from zero first: 2.5 gives 3 and -2.5
    // gives -3. Nothing is clipped here; the caller's scale keeps values in range.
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
    // Also keeps length - start below from wrapping round, both being unsigned.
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
    // Stored only after its final resize, since shrinking may move the samples. When kept grows,
    // the inner vectors are moved and their buffers stay put, so pointers already in placed hold.
    kept.push_back(std::move(take));
    // kept.back() is an lvalue, so this picks the by-reference overload.
    stamp(at, kept.back(), gain, pan);
}

void Mix::stamp(double at, const Voice& voice, float gain, const Pan& pan) {
    const std::size_t start = frameAt(at);
    if (start >= length) {
        return;
    }
    placed.push_back({start, nullptr, &voice, std::min(voice.frames(), length - start),
                      gain * pan.left, gain * pan.right});
}

void Mix::stamp(double at, std::unique_ptr<Voice> voice, float gain, const Pan& pan) {
    voices.push_back(std::move(voice));
    stamp(at, *voices.back(), gain, pan);
}

void Mix::fadeOut(double seconds) {
    // Capped at the mix's length so that render can subtract it without wrapping.
    fadeFrames = std::min(frameAt(seconds), length);
}

void Mix::add(const Placed& p, const float* take, std::size_t n, float* left, float* right) {
    for (std::size_t i = 0; i < n; ++i) {
        left[i] += take[i] * p.left;
        right[i] += take[i] * p.right;
    }
}

void Mix::render(std::size_t from, std::size_t count, float* left, float* right,
                 Playing& playing) const {
    std::fill(left, left + count, 0.0f);
    std::fill(right, right + count, 0.0f);
    const std::size_t to = from + count;
    // Slots match placed by index; growing the list leaves voices already sounding where they are.
    playing.voices.resize(placed.size());
    for (std::size_t k = 0; k < placed.size(); ++k) {
        const Placed& p = placed[k];
        const std::size_t end = p.start + p.size;
        if (p.start >= to || end <= from) {
            continue;
        }
        const std::size_t first = std::max(p.start, from);
        const std::size_t n = std::min(end, to) - first;
        if (!p.voice) {
            // A take starting at frame 8000 in a block from 8192 is read from its sample 192 and
            // written at the block's frame 0.
            add(p, p.samples + (first - p.start), n, left + (first - from), right + (first - from));
            continue;
        }
        Playing::Sounding& s = playing.voices[k];
        if (playing.played.size() < count)
            playing.played.resize(count);
        if (!s.voice || s.next != first) {
            // From its onset, and on through what sounded before these frames.
            s.voice = p.voice->copy();
            // A voice can only be played forward, so the earlier frames are played into the
            // scratch buffer and dropped. With 4000 frames to skip and a buffer of 1024, that
            // takes three full runs and one of 928.
            for (std::size_t at = p.start; at < first;) {
                const std::size_t skip = std::min(first - at, playing.played.size());
                s.voice->play(playing.played.data(), skip);
                at += skip;
            }
        }
        s.voice->play(playing.played.data(), n);
        s.next = first + n;
        add(p, playing.played.data(), n, left + (first - from), right + (first - from));
        if (s.next == end)
            s.voice.reset();
    }
    const std::size_t fadeFrom = length - fadeFrames;
    for (std::size_t i = std::max(from, fadeFrom); i < to; ++i) {
        // The + 1 brings the very last frame to exactly zero: a fade of 4 frames gives x = 0.75,
        // 0.5, 0.25, 0. Without a fade, fadeFrom equals length and no frame of the mix reaches
        // this division.
        const double x =
            1.0 - static_cast<double>(i - fadeFrom + 1) / static_cast<double>(fadeFrames);
        // An S-curve, level at both ends, so the fade begins and finishes without a corner.
        const auto g = static_cast<float>(x * x * (3.0 - 2.0 * x));
        left[i - from] *= g;
        right[i - from] *= g;
    }
}

MixRender::MixRender(const Mix& mix, double peakLevel, Output output)
    : mix_(mix), peakLevel_(peakLevel),
      left_(std::min(output == Output::Stream ? kStreamBlockFrames : kBlockFrames, mix.frames())),
      right_(left_.size()), output_(output), blockSize_(std::max<std::size_t>(1, left_.size())) {
    // A corner of 8 Hz: at a rate of 48000, keep is about 0.99895.
    offset_.keep = static_cast<float>(1.0 - 2.0 * std::numbers::pi * 8.0 / mix.rate());
    firstOffset_ = offset_;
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
    // The measured scale is kept, so only position, filter state and voices go back.
    next_ = first_;
    offset_ = firstOffset_;
    playing_.clear();
    blockFrames_ = 0;
}

std::unique_ptr<MixRender> MixRender::fromSplit() const {
    if (!writing_ || split_ == 0)
        throw std::logic_error("a render from the split before the split was measured");
    // The new stream skips measuring by taking over the loudness and scale. Its voices start
    // empty, so render replays notes begun before the split up to it; the offset filter can't be
    // rebuilt that way and is restored from the noted state.
    auto from = std::make_unique<MixRender>(mix_, peakLevel_, Output::Stream);
    from->writing_ = true;
    from->loudest_ = loudest_;
    from->scale_ = scale_;
    from->first_ = from->next_ = split_;
    from->firstOffset_ = from->offset_ = splitOffset_;
    return from;
}

void MixRender::Offset::run(float* left, float* right, std::size_t count) {
    // Both channels in one pass: their two filter chains run side by side.
    for (std::size_t i = 0; i < count; ++i) {
        // Each output is the change in input plus most of the last output, so a constant input of
        // 1 gives 1, keep, keep squared and so on toward 0. The inputs are saved before the
        // buffers are overwritten.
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
    std::size_t count = std::min(blockSize_, frames - next_);
    // Cuts a block short at the split in both passes: with blocks of 1024 and a split at 2500, the
    // third block has 452 frames and the next starts at 2500.
    if (next_ < split_)
        count = std::min(count, split_ - next_);
    blockFrames_ = 0;
    mix_.render(next_, count, left_.data(), right_.data(), playing_);
    offset_.run(left_.data(), right_.data(), count);
    if (!writing_) {
        for (std::size_t i = 0; i < count; ++i) {
            // Measured after the offset filter, since the filtered samples are what the second
            // pass scales.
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
    // Noted once the filter has run up to the split, and before the reset below, which matters
    // when the split is the last frame.
    if (!writing_ && next_ == split_)
        splitOffset_ = offset_;
    if (!writing_ && next_ >= frames) {
        // The loudest sample is known: the second pass renders the same blocks again and
        // writes them.
        writing_ = true;
        next_ = 0;
        offset_ = firstOffset_;
        playing_.clear();
        // With a peak level of 0.5 and a loudest sample of 2.0, the scale is 8191.75 and that
        // sample is written as 16384. Silence gets 0 rather than a division by zero.
        scale_ = loudest_ > 0 ? peakLevel_ * 32767.0 / loudest_ : 0.0;
    }
    // At the end of the first pass next_ is 0 again, so this stays true unless the mix has no
    // frames.
    return !writing_ || next_ < frames;
}

SoundBuffer MixRender::take() {
    // Moves the buffer out, so it can be taken once.
    return std::move(out_);
}

Pan::Pan(double position) {
    // Maps -1 to 1 onto 0 to a quarter turn, where the squares of cosine and sine add up to 1. The
    // centre gives about 0.707 on each side.
    const double angle = (std::clamp(position, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    left = static_cast<float>(std::cos(angle));
    right = static_cast<float>(std::sin(angle));
}

} // namespace six
