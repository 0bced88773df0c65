// Tests of the mix: rendered a block at a time, with voices played as the rendering reaches
// them, and as a stream split in two, it gives exactly the samples of the same mix summed whole;
// a voice played in pieces gives its whole take; and the music is made in many small pieces.
#include "sound/Mix.h"

#include "sound/Instruments.h"
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <vector>

namespace six {
namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBlock = MixRender::kBlockFrames;

struct Placing {
    double at; // seconds
    std::size_t frames;
    float gain;
    double pan;
};

// A take whose every sample differs, decaying from a plucked start.
std::vector<float> takeOf(std::size_t frames, double hz) {
    std::vector<float> take(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        take[i] = static_cast<float>(
                      std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate) *
                      std::exp(-static_cast<double>(i) / 20000.0)) +
                  0.05f;
    }
    return take;
}

// A voice that plays a take, counting how often it is started.
class TakeVoice final : public Voice {
public:
    TakeVoice(const std::vector<float>& take, int& copies) : take_(take), copies_(copies) {}
    std::size_t frames() const override { return take_.size(); }
    void play(float* out, std::size_t count) override {
        ASSERT_LE(at_ + count, take_.size());
        std::copy_n(take_.begin() + static_cast<std::ptrdiff_t>(at_), count, out);
        at_ += count;
    }
    std::unique_ptr<Voice> copy() const override {
        ++copies_;
        return std::make_unique<TakeVoice>(*this);
    }

private:
    const std::vector<float>& take_;
    int& copies_;
    std::size_t at_ = 0;
};

// The mix summed whole, as one float buffer per channel: every take added in the order placed,
// the fade, the offset filter, then scaled by the loudest sample.
std::vector<std::int16_t> summedWhole(double seconds, const std::vector<Placing>& placings,
                                      const std::vector<std::vector<float>>& takes, double fade,
                                      double peakLevel) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f);
    for (std::size_t k = 0; k < placings.size(); ++k) {
        const std::size_t start =
            placings[k].at <= 0 ? 0 : static_cast<std::size_t>(placings[k].at * kRate);
        const Pan pan(placings[k].pan);
        const float gl = placings[k].gain * pan.left, gr = placings[k].gain * pan.right;
        for (std::size_t i = 0; i < takes[k].size() && start + i < frames; ++i) {
            left[start + i] += takes[k][i] * gl;
            right[start + i] += takes[k][i] * gr;
        }
    }
    const std::size_t fadeFrames = std::min(static_cast<std::size_t>(fade * kRate), frames);
    for (std::size_t i = 0; i < fadeFrames; ++i) {
        const double x = 1.0 - static_cast<double>(i + 1) / static_cast<double>(fadeFrames);
        const auto g = static_cast<float>(x * x * (3.0 - 2.0 * x));
        left[frames - fadeFrames + i] *= g;
        right[frames - fadeFrames + i] *= g;
    }
    const auto keep = static_cast<float>(1.0 - 2.0 * std::numbers::pi * 8.0 / kRate);
    float inL = 0, outL = 0, inR = 0, outR = 0, loudest = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float l = left[i] - inL + keep * outL;
        const float r = right[i] - inR + keep * outR;
        inL = left[i];
        inR = right[i];
        left[i] = outL = l;
        right[i] = outR = r;
        loudest = std::max({loudest, std::abs(l), std::abs(r)});
    }
    const double scale = loudest > 0 ? peakLevel * 32767.0 / loudest : 0.0;
    std::vector<std::int16_t> out;
    for (std::size_t i = 0; i < frames; ++i) {
        for (const double v : {left[i] * scale, right[i] * scale}) {
            out.push_back(static_cast<std::int16_t>(v >= 0 ? static_cast<int>(v + 0.5)
                                                           : static_cast<int>(v - 0.5)));
        }
    }
    return out;
}

struct Case {
    const char* what;
    double seconds;
    std::vector<Placing> placings;
    double fade;
};

TEST(MixRender, BlockByBlockGivesTheSamplesOfTheWholeMix) {
    const double block = static_cast<double>(kBlock) / kRate;
    const Case cases[] = {
        {"one take inside the first block", 0.1, {{0.01, 500, 0.8f, 0.0}}, 0.02},
        {"takes across block edges, overlapping",
         3.3 * block,
         {{0.5 * block, 2 * kBlock, 0.7f, -0.4},
          {0.9 * block, kBlock / 2, 0.5f, 0.6},
          {block, 3 * kBlock, 0.3f, 1.0},
          {0.2 * block, 10, -0.9f, -1.0}},
         1.5 * block},
        {"a take running past the end and one placed past it",
         2.5 * block,
         {{2.0 * block, kBlock, 0.6f, 0.2}, {3.0 * block, 100, 1.0f, 0.0}},
         0.0},
        {"a fade longer than the mix", 1.2 * block, {{0.0, kBlock, 0.6f, 0.1}}, 5.0},
        {"many takes, each third made later",
         6.0 * block,
         {{0.0, kBlock / 3, 0.5f, -0.2},
          {0.3 * block, kBlock, 0.4f, 0.3},
          {0.6 * block, 2 * kBlock, 0.3f, 0.0},
          {2.5 * block, kBlock / 2, 0.6f, 0.9},
          {2.6 * block, kBlock, 0.2f, -0.9},
          {3.1 * block, 5 * kBlock, 0.3f, 0.5},
          {5.9 * block, 100, 0.8f, 0.0}},
         0.5 * block},
        {"nothing placed: silence", 1.5 * block, {}, 0.1},
        {"no frames at all", 0.0, {{0.0, 100, 0.6f, 0.1}}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<float>> takes;
        for (std::size_t k = 0; k < c.placings.size(); ++k) {
            takes.push_back(takeOf(c.placings[k].frames, 300.0 + 170.0 * static_cast<double>(k)));
        }
        // Every third take is a voice, played as the rendering reaches it.
        int copies = 0;
        std::vector<std::unique_ptr<TakeVoice>> voices;
        Mix mix(kRate, c.seconds);
        int voiced = 0;
        for (std::size_t k = 0; k < c.placings.size(); ++k) {
            const Placing& p = c.placings[k];
            if (k % 3 == 0) {
                voices.push_back(std::make_unique<TakeVoice>(takes[k], copies));
                mix.stamp(p.at, *voices.back(), p.gain, Pan(p.pan));
                voiced += mix.frameAt(p.at) < mix.frames() ? 1 : 0;
            } else if (k % 3 == 1) {
                mix.stamp(p.at, takes[k], p.gain, Pan(p.pan)); // kept by reference
            } else {
                mix.stamp(p.at, std::vector<float>(takes[k]), p.gain, Pan(p.pan)); // by the mix
            }
        }
        mix.fadeOut(c.fade);
        MixRender render(mix, 0.5);
        int steps = 1;
        while (render.step()) {
            ++steps;
        }
        const SoundBuffer out = render.take();
        EXPECT_EQ(out.sampleRate, kRate);
        EXPECT_EQ(out.channels, 2);
        const std::vector<std::int16_t> whole =
            summedWhole(c.seconds, c.placings, takes, c.fade, 0.5);
        EXPECT_EQ(out.samples, whole);
        // Each voice plays once a pass, from its onset.
        EXPECT_EQ(copies, 2 * voiced);
        // Two passes over the blocks, each at most a block long.
        const std::size_t blocks = (mix.frames() + kBlock - 1) / kBlock;
        EXPECT_EQ(static_cast<std::size_t>(steps), std::max<std::size_t>(1, 2 * blocks));

        // As a stream split at an odd frame: the blocks up to the split and a second stream's
        // from it, each the whole's frames, again after a rewind.
        const std::size_t split = mix.frames() * 37 / 100;
        if (split == 0)
            continue;
        MixRender head(mix, 0.5, MixRender::Output::Stream);
        head.splitAt(split);
        while (!head.measured()) {
            head.step();
        }
        const std::unique_ptr<MixRender> tail = head.fromSplit();
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            const auto streamed = [](MixRender& r, std::size_t frames) {
                std::vector<std::int16_t> got;
                while (got.size() < 2 * frames) {
                    const bool more = r.step();
                    got.insert(got.end(), r.block(), r.block() + 2 * r.blockFrames());
                    if (!more)
                        break;
                }
                return got;
            };
            const auto at = whole.begin() + static_cast<std::ptrdiff_t>(2 * split);
            EXPECT_EQ(streamed(head, split), std::vector<std::int16_t>(whole.begin(), at));
            EXPECT_EQ(streamed(*tail, mix.frames()), std::vector<std::int16_t>(at, whole.end()));
            head.rewind();
            tail->rewind();
        }
    }
}

TEST(Voices, PlayedInPiecesOfAnySizeACopyGivesTheWholeTake) {
    // The mix plays a copy of each note's voice a block at a time, from wherever the block
    // begins; the voice itself stays at its onset for the next copy.
    using Make = std::function<std::unique_ptr<Voice>(dsp::Noise&)>;
    using Whole = std::function<play::Take(dsp::Noise&)>;
    struct Note {
        const char* what;
        Make voice;
        Whole take;
    };
    const Note notes[] = {
        {"a low pluck", [](dsp::Noise& n) { return play::pluckVoice(n, kRate, 98.0, 0.8, 0.15); },
         [](dsp::Noise& n) { return play::pluck(n, kRate, 98.0, 0.8, 0.15); }},
        {"a high pluck",
         [](dsp::Noise& n) { return play::pluckVoice(n, kRate, 1318.5, 0.45, 0.7); },
         [](dsp::Noise& n) { return play::pluck(n, kRate, 1318.5, 0.45, 0.7); }},
        {"a long flute note", [](dsp::Noise& n) { return play::fluteVoice(n, kRate, 783.99, 2.6); },
         [](dsp::Noise& n) { return play::flute(n, kRate, 783.99, 2.6); }},
        {"a swell", [](dsp::Noise& n) { return play::swellVoice(n, kRate, 0.28, 1600, 0.7); },
         [](dsp::Noise& n) { return play::swell(n, kRate, 0.28, 1600, 0.7); }},
        {"a knock", [](dsp::Noise& n) { return play::knockVoice(n, kRate, 3100); },
         [](dsp::Noise& n) { return play::knock(n, kRate, 3100); }},
        {"a drum", [](dsp::Noise& n) { return play::drumVoice(n, kRate); },
         [](dsp::Noise& n) { return play::drum(n, kRate); }},
        {"cymbals", [](dsp::Noise& n) { return play::cymbalsVoice(n, kRate); },
         [](dsp::Noise& n) { return play::cymbals(n, kRate); }},
        {"a bell", [](dsp::Noise&) { return play::bellVoice(kRate, 1567.98, 0.9); },
         [](dsp::Noise&) { return play::bell(kRate, 1567.98, 0.9); }},
        {"a gong", [](dsp::Noise&) { return play::gongVoice(kRate, 98.0); },
         [](dsp::Noise&) { return play::gong(kRate, 98.0); }},
    };
    for (const Note& n : notes) {
        SCOPED_TRACE(n.what);
        dsp::Noise forVoice(0xc0de), forTake(0xc0de);
        const std::unique_ptr<Voice> voice = n.voice(forVoice);
        const play::Take whole = n.take(forTake);
        // The notes after it draw the same noise either way.
        EXPECT_EQ(forVoice.next(), forTake.next());
        ASSERT_EQ(voice->frames(), whole.size());
        for (const std::size_t piece : {std::size_t{1}, std::size_t{441}, kBlock * 3 + 5}) {
            SCOPED_TRACE(piece);
            const std::unique_ptr<Voice> playing = voice->copy();
            std::vector<float> played(whole.size());
            for (std::size_t at = 0; at < played.size(); at += piece)
                playing->play(played.data() + at, std::min(piece, played.size() - at));
            EXPECT_TRUE(played == whole);
        }
    }
}

TEST(SoundMaker, MakesTheMusicInHundredsOfSmallPieces) {
    // The page makes it between frames, a few pieces a frame: its notes a few bars a piece and
    // its samples a block a piece, never the whole tune at once.
    SoundMaker maker(SoundId::c_nen);
    int steps = 1;
    while (maker.step()) {
        ++steps;
    }
    EXPECT_GE(steps, 300);
    EXPECT_GT(maker.take().seconds(), 40.0);
}

} // namespace
} // namespace six
