// Tests of the synthesized sounds and of the WAV writer.
#include "sound/Synth.h"

#include "support/TableFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

namespace six {
namespace {

// Every sound is made once for all the tests.
const SoundBuffer& sound(const std::string& name) {
    static std::map<std::string, SoundBuffer> made;
    auto found = made.find(name);
    if (found == made.end()) {
        found = made.emplace(name, synthesize(name)).first;
    }
    return found->second;
}

int peakOf(const SoundBuffer& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, s.samples.size()); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s.samples[i])));
    }
    return peak;
}

double rmsOf(const SoundBuffer& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s.samples[i]) * s.samples[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

struct Expected {
    const char* name;
    double shortest; // seconds
    double longest;
    double lowestPeak;  // parts of full scale: the turn sounds and the music are loud, the
    double highestPeak; // chips' own sounds stay under them
};

constexpr Expected kSounds[] = {
    {"c_soc", 0.8, 1.3, 0.2, 0.95},    {"c_mo", 0.8, 2.5, 0.2, 0.95},
    {"c_nen", 40.0, 90.0, 0.2, 0.95},  {"c_click", 0.05, 0.3, 0.3, 0.6},
    {"c_coin", 0.2, 0.6, 0.05, 0.35},  {"c_coin2", 0.2, 0.6, 0.05, 0.35},
    {"c_coin3", 0.2, 0.6, 0.05, 0.35}, {"c_coin4", 0.2, 0.6, 0.05, 0.35},
    {"c_triple", 1.5, 3.0, 0.2, 0.95},
};

TEST(Synth, EveryNamedSoundIsMade) {
    std::vector<std::string> expected;
    for (const Expected& e : kSounds) {
        expected.emplace_back(e.name);
    }
    std::vector<std::string> names;
    for (SoundId id : kSoundIds)
        names.emplace_back(soundName(id));
    EXPECT_EQ(names, expected);
    EXPECT_THROW(synthesize("c_none"), std::invalid_argument);
}

TEST(Synth, SoundsHaveTheirLengthAndAreLoudButNeverClip) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const SoundBuffer& s = sound(e.name);
        EXPECT_EQ(s.channels, 2);
        EXPECT_EQ(s.sampleRate, 44100);
        EXPECT_EQ(s.samples.size() % 2, 0u);
        EXPECT_GE(s.seconds(), e.shortest);
        EXPECT_LE(s.seconds(), e.longest);
        const int peak = peakOf(s);
        EXPECT_LT(peak, 32767 * e.highestPeak); // headroom below full scale
        EXPECT_GT(peak, 32767 * e.lowestPeak);  // and not a whisper
        EXPECT_GT(rmsOf(s, 0, s.samples.size()), 300.0 * e.lowestPeak / 0.2);
        // No offset: a constant part would only eat headroom.
        double sum = 0;
        for (std::int16_t v : s.samples) {
            sum += v;
        }
        EXPECT_LT(std::abs(sum / static_cast<double>(s.samples.size())), 4.0);
    }
}

TEST(Synth, TurnSoundsStandOutOverTheMusicWithoutClippingTogether) {
    const int music = peakOf(sound("c_nen"));
    for (const char* effect : {"c_soc", "c_mo"}) {
        SCOPED_TRACE(effect);
        const int peak = peakOf(sound(effect));
        EXPECT_GT(peak, 2 * music);
        EXPECT_LT(peak + music, 32767);
    }
}

TEST(Synth, SoundsEndInSilenceWithoutAClick) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        if (std::string(e.name) == "c_nen")
            continue; // the music never ends: it runs on into its own head (see MusicLoop)
        const SoundBuffer& s = sound(e.name);
        const std::size_t lastTenMs = 2 * 441;
        EXPECT_LT(peakOf(s, s.samples.size() - lastTenMs), 200);
    }
}

TEST(Synth, MusicPlaysThroughWithoutSilentStretches) {
    // Every two seconds carry the tune, to its very end.
    const SoundBuffer& s = sound("c_nen");
    const std::size_t window = 2 * 44100 * 2;
    const std::size_t end = s.samples.size();
    for (std::size_t from = 0; from + window <= end; from += window) {
        SCOPED_TRACE(from / (2 * 44100));
        EXPECT_GT(rmsOf(s, from, from + window), 500.0);
    }
}

TEST(Synth, TheMusicLoopsWithoutAPauseLongerThanHalfASecond) {
    // The toggle starts the tune again on the frame after it ends. Over the tune, one frame of
    // nothing and the tune again, no stretch stays 12 dB under the tune's usual level (the
    // median of its 10 ms slices) for longer than half a second.
    const SoundBuffer& s = sound("c_nen");
    const std::size_t slice = 2 * 441;
    std::vector<double> levels;
    for (std::size_t from = 0; from + slice <= s.samples.size(); from += slice) {
        levels.push_back(rmsOf(s, from, from + slice));
    }
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    const double quiet = sorted[sorted.size() / 2] / 4;
    std::vector<double> loop = levels;
    loop.insert(loop.end(), 4, 0.0); // a frame at 30 frames a second, rounded up
    loop.insert(loop.end(), levels.begin(), levels.end());
    std::size_t run = 0, longest = 0;
    for (double level : loop) {
        run = level < quiet ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LE(static_cast<double>(longest) * 0.01, 0.5);
}

TEST(Synth, TheShakeIsARattleOfSeparateKnocks) {
    // Knocks stand out of the roll: the loudest 5 ms slices are far above the quietest ones.
    const SoundBuffer& s = sound("c_soc");
    const std::size_t slice = 2 * 220;
    std::vector<double> levels;
    for (std::size_t from = 0; from + slice <= s.samples.size() * 9 / 10; from += slice) {
        levels.push_back(rmsOf(s, from, from + slice));
    }
    std::sort(levels.begin(), levels.end());
    EXPECT_GT(levels[levels.size() * 95 / 100], 4.0 * levels[levels.size() / 10]);
}

TEST(Synth, SynthesisIsRepeatable) {
    for (const char* name : {"c_soc", "c_mo", "c_nen"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(synthesize(name).samples, sound(name).samples);
    }
}

TEST(Synth, UnknownNameIsRefused) {
    EXPECT_THROW(synthesize("c_xyz"), std::invalid_argument);
}

std::uint32_t little(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = v << 8 | b[at + static_cast<std::size_t>(i)];
    }
    return v;
}

TEST(WavWriter, WritesACanonicalPcmFile) {
    test::TempDir dir;
    SoundBuffer s;
    s.sampleRate = 22050;
    s.channels = 2;
    s.samples = {1, -2, 32767, -32768, 0, 256};
    ASSERT_TRUE(writeWav(s, dir.path() / "t.wav"));
    std::ifstream in(dir.path() / "t.wav", std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(little(b, 4, 4), 36u + 12u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(little(b, 16, 4), 16u);         // format chunk size
    EXPECT_EQ(little(b, 20, 2), 1u);          // PCM
    EXPECT_EQ(little(b, 22, 2), 2u);          // channels
    EXPECT_EQ(little(b, 24, 4), 22050u);      // rate
    EXPECT_EQ(little(b, 28, 4), 22050u * 4u); // bytes a second
    EXPECT_EQ(little(b, 32, 2), 4u);          // bytes a frame
    EXPECT_EQ(little(b, 34, 2), 16u);         // bits
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(little(b, 40, 4), 12u);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        EXPECT_EQ(static_cast<std::int16_t>(little(b, 44 + 2 * i, 2)), s.samples[i]) << i;
    }
}

TEST(WavWriter, ReportsAFileItCannotWrite) {
    test::TempDir dir;
    EXPECT_FALSE(writeWav(sound("c_soc"), dir.path() / "no" / "such" / "folder.wav"));
}

} // namespace
} // namespace six
