// The music as it loops: it is played once through and started again at once, so its end runs
// straight into its head. Round the loop point it must be no quieter than the quietest moment
// elsewhere in the tune, and no sample may jump there by more than the tune's usual step.
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace six {
namespace {

struct MusicLoop : ::testing::Test {
    static const SoundBuffer& music() {
        static const SoundBuffer sound = synthesize(SoundId::c_nen);
        return sound;
    }
    // The mono sample at frame f, the loop going round.
    static double at(long f) {
        const SoundBuffer& s = music();
        const long frames = static_cast<long>(s.samples.size() / 2);
        f = ((f % frames) + frames) % frames;
        return (s.samples[2 * f] + s.samples[2 * f + 1]) / 2.0;
    }
    // The level of the window [from, from + n) in dB of full scale.
    static double level(long from, long n) {
        double sum = 0;
        for (long f = from; f < from + n; ++f)
            sum += at(f) * at(f);
        return 10 * std::log10(sum / static_cast<double>(n) / (32768.0 * 32768.0) + 1e-12);
    }
};

TEST_F(MusicLoop, TheLoopPointIsNoQuieterThanTheQuietestMomentElsewhere) {
    const long frames = static_cast<long>(music().samples.size() / 2);
    const long window = music().sampleRate / 10; // 100 ms
    double quietest = 0;
    // Every whole window of the tune away from the loop point.
    for (long from = window; from + 2 * window <= frames; from += window / 2)
        quietest = std::min(quietest, level(from, window));
    EXPECT_GE(level(frames - window, window), quietest) << "the last 100 ms";
    EXPECT_GE(level(0, window), quietest) << "the first 100 ms";
}

TEST_F(MusicLoop, NoSampleJumpsAtTheLoopPointMoreThanTheTunesUsualStep) {
    const long frames = static_cast<long>(music().samples.size() / 2);
    std::vector<double> steps;
    steps.reserve(static_cast<size_t>(frames));
    for (long f = 1; f < frames; ++f)
        steps.push_back(std::abs(at(f) - at(f - 1)));
    std::sort(steps.begin(), steps.end());
    const double usual = steps[steps.size() * 99 / 100];
    // From the last sample into the first, and the few on either side.
    for (long f = -8; f <= 8; ++f)
        EXPECT_LE(std::abs(at(f) - at(f - 1)), usual) << "at " << f << " from the loop point";
}

} // namespace
} // namespace six
