// Tests of the mix: rendered a block at a time, with takes made only when the rendering reaches
// them, it gives exactly the samples of the same mix summed whole; a note made later draws the
// noise a note made at once does; and the music is made in many small pieces.
#include "sound/Mix.h"

#include "sound/Instruments.h"
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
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
        // Every third take is made only when the rendering reaches it; the first of them is
        // placed twice, far apart.
        std::vector<LazyTake> lazy(c.placings.size());
        int made = 0;
        Mix mix(kRate, c.seconds);
        for (std::size_t k = 0; k < c.placings.size(); ++k) {
            const Placing& p = c.placings[k];
            if (k % 3 == 0) {
                lazy[k].frames = takes[k].size();
                lazy[k].make = [&takes, k, &made] {
                    ++made;
                    return takes[k];
                };
                mix.stamp(p.at, lazy[k], p.gain, Pan(p.pan));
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
        const auto placedLazily =
            static_cast<int>(std::count_if(lazy.begin(), lazy.end(), [&mix](const LazyTake& l) {
                return std::any_of(mix.lazyUses().begin(), mix.lazyUses().end(),
                                   [&l](const Mix::LazyUse& u) { return u.take == &l; });
            }));
        EXPECT_LE(made, 2 * placedLazily);
        EXPECT_EQ(out.sampleRate, kRate);
        EXPECT_EQ(out.channels, 2);
        EXPECT_EQ(out.samples, summedWhole(c.seconds, c.placings, takes, c.fade, 0.5));
        // A take made later is made once a pass, and held no longer than the pass needs it.
        for (const LazyTake& l : lazy) {
            EXPECT_TRUE(l.made.empty());
        }
        // Two passes over the blocks, each at most a block long.
        const std::size_t blocks = (mix.frames() + kBlock - 1) / kBlock;
        EXPECT_EQ(static_cast<std::size_t>(steps), std::max<std::size_t>(1, 2 * blocks));
    }
}

TEST(LazyNotes, MovingPastANotesDrawsLeavesTheNoiseWhereMakingTheNoteDoes) {
    // A score places a note now and makes it later from a copy of the noise: the notes after it
    // must draw the same values either way.
    struct Note {
        const char* what;
        double hz, length;
    };
    const Note notes[] = {{"a low pluck", 98.0, 0.8},
                          {"a high pluck", 1318.5, 0.45},
                          {"a long pluck", 196.0, 2.5},
                          {"a short flute note", 880.0, 0.2},
                          {"a long flute note", 783.99, 2.6}};
    for (const Note& n : notes) {
        SCOPED_TRACE(n.what);
        for (const bool flute : {false, true}) {
            dsp::Noise making(0xc0de), moving(0xc0de);
            const play::Take take = flute ? play::flute(making, kRate, n.hz, n.length)
                                          : play::pluck(making, kRate, n.hz, n.length, 0.5);
            moving.skip(flute ? play::fluteFrames(kRate, n.length) : play::pluckDraws(kRate, n.hz));
            EXPECT_EQ(moving.next(), making.next());
            EXPECT_EQ(take.size(), flute ? play::fluteFrames(kRate, n.length)
                                         : play::pluckFrames(kRate, n.length));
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
