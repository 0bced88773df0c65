// A stereo mix of mono takes, each placed at a time with a gain and a pan, that ends as 16-bit
// PCM. The takes are summed a block of frames at a time, in the order they were placed, so a long
// mix (the music) is made without ever holding the whole of it in floating point; and a take can
// be placed before it is made, to be made when the rendering reaches it and dropped once it has
// passed, so that only the notes sounding near the frames being rendered are held.
#pragma once

#include "sound/Synth.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace six {

// Constant-power pan gains for a position from -1 (left) to 1 (right).
struct Pan {
    float left;
    float right;
    explicit Pan(double position);
};

// A take placed before it is made: its length, and how to make it (the same samples every
// time, which must be that many).
struct LazyTake {
    std::size_t frames = 0;
    std::function<std::vector<float>()> make;
    // While the rendering needs it.
    mutable std::vector<float> made;
};

class Mix {
public:
    // An empty mix of the given length.
    Mix(int sampleRate, double seconds);
    Mix(Mix&&) noexcept = default;
    Mix& operator=(Mix&&) noexcept = default;
    // A copy would point into the takes the original keeps.
    Mix(const Mix&) = delete;
    Mix& operator=(const Mix&) = delete;

    // Samples per second.
    int rate() const { return sampleRate; }
    // The number of stereo frames.
    std::size_t frames() const { return length; }
    // Seconds to a frame index (rounded down, never negative).
    std::size_t frameAt(double seconds) const;

    // Places a mono take (a note from its onset) at `at` seconds, scaled and panned; what runs
    // past the end of the mix is dropped. A named take is kept by reference and must outlive
    // the rendering; a temporary one the mix keeps itself.
    void stamp(double at, const std::vector<float>& take, float gain, const Pan& pan);
    void stamp(double at, std::vector<float>&& take, float gain, const Pan& pan);
    // Places a take to be made when the rendering reaches it; it must outlive the rendering.
    void stamp(double at, const LazyTake& take, float gain, const Pan& pan);

    // Tapers the last `seconds` of the mix smoothly down to silence, so a ringing tail never
    // ends in a click (the whole mix, whatever is placed after; the last call counts).
    void fadeOut(double seconds);

    // Frames [from, from + count) of the mix, before its offset is taken out: every take placed,
    // summed in the order they were placed, and the fade. Writes count floats to each channel.
    // The takes placed before they were made must be made for those frames (MixRender does).
    void render(std::size_t from, std::size_t count, float* left, float* right) const;

    // A take placed before it was made, and the frames of the mix it sounds in.
    struct LazyUse {
        const LazyTake* take = nullptr;
        std::size_t from = 0, to = 0;
    };
    const std::vector<LazyUse>& lazyUses() const { return lazies; }

private:
    struct Placed {
        std::size_t start = 0;          // frame
        const float* samples = nullptr; // or, when it is made later:
        const LazyTake* lazy = nullptr;
        std::size_t size = 0; // frames within the mix
        float left = 0;       // gain times pan
        float right = 0;
    };

    int sampleRate;
    std::size_t length;
    std::size_t fadeFrames = 0;
    std::vector<Placed> placed;
    std::vector<std::vector<float>> kept; // the temporary takes (their samples never move)
    std::vector<LazyUse> lazies;          // one for each lazy take, in the order first placed
};

// Renders a finished mix to PCM a block at a time: a first pass finds the loudest sample, a
// second writes every sample scaled so that it sits at `peakLevel` of full scale (0 < peakLevel
// < 1; a silent mix stays silent). Both take out any constant offset as they go (a gentle
// high-pass far below hearing: struck rings start on the rise of their sine and leave a little
// of it behind). Each take placed before it was made is made as the pass reaches its first frame
// and dropped after its last. The mix must outlive it.
class MixRender {
public:
    MixRender(const Mix& mix, double peakLevel);

    // Renders the next block; false once the sound is complete.
    bool step();
    // The finished sound (after step() has returned false).
    SoundBuffer take();

    // Frames per block: two channels of floats that stay in a core's cache.
    static constexpr std::size_t kBlockFrames = 8192;

private:
    // Makes the lazy takes sounding in frames [from, to) that are not made yet.
    void makeLazyTakes(std::size_t from, std::size_t to);
    // Drops the lazy takes that sound in no frame from `to` on.
    void dropLazyTakes(std::size_t to);

    // The offset filter's two chains, carried from block to block.
    struct Offset {
        float keep = 0;
        float inL = 0, outL = 0, inR = 0, outR = 0;
        void run(float* left, float* right, std::size_t count);
    };

    const Mix& mix_;
    double peakLevel_;
    bool writing_ = false; // the second pass
    std::size_t next_ = 0; // frame
    Offset offset_;
    float loudest_ = 0;
    double scale_ = 0;
    std::vector<float> left_, right_;
    SoundBuffer out_;
};

} // namespace six
