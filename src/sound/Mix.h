// A stereo mix of mono takes, each placed at a time with a gain and a pan, that ends as 16-bit
// PCM. The takes are summed a block of frames at a time, in the order they were placed, so a long
// mix (the music) is made without ever holding the whole of it in floating point; and a note can
// be placed as a voice, played a block at a time as the rendering reaches it, so that no note of
// it is ever held whole.
#pragma once

#include "sound/Synth.h"
#include "sound/Voice.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace six {

// Constant-power pan gains for a position from -1 (left) to 1 (right).
struct Pan {
    float left;
    float right;
    explicit Pan(double position);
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
    // Places a note played by a copy of the voice as the rendering reaches it, each time it is
    // rendered; a named voice must outlive the rendering and stay as it was (only copies play),
    // a temporary one the mix keeps itself.
    void stamp(double at, const Voice& voice, float gain, const Pan& pan);
    void stamp(double at, std::unique_ptr<Voice> voice, float gain, const Pan& pan);

    // Tapers the last `seconds` of the mix smoothly down to silence, so a ringing tail never
    // ends in a click (the whole mix, whatever is placed after; the last call counts).
    void fadeOut(double seconds);

    // The voices sounding in one rendering of the mix, carried from one block to the next.
    class Playing {
    public:
        // Every voice stopped, for a rendering from another frame.
        void clear() { voices.clear(); }

    private:
        friend class Mix;
        struct Sounding {
            std::unique_ptr<Voice> voice;
            std::size_t next = 0; // the frame of the mix it plays next
        };
        std::vector<Sounding> voices; // by placing, while it sounds
        std::vector<float> played;    // a voice's block
    };

    // Frames [from, from + count) of the mix, before its offset is taken out: every take placed,
    // summed in the order they were placed, and the fade. Writes count floats to each channel.
    // The voices go on from where the last call left them when it rendered the frames just
    // before these (else they start again and play up to `from`), and go once they are done.
    void render(std::size_t from, std::size_t count, float* left, float* right,
                Playing& playing) const;

private:
    struct Placed {
        std::size_t start = 0;          // frame
        const float* samples = nullptr; // or, played as it is rendered:
        const Voice* voice = nullptr;
        std::size_t size = 0; // frames within the mix
        float left = 0;       // gain times pan
        float right = 0;
    };
    // Adds n samples of a placed take, scaled by its gains, into both channels.
    static void add(const Placed& p, const float* take, std::size_t n, float* left, float* right);

    int sampleRate;
    std::size_t length;
    std::size_t fadeFrames = 0;
    std::vector<Placed> placed;
    std::vector<std::vector<float>> kept;       // the temporary takes (their samples never move)
    std::vector<std::unique_ptr<Voice>> voices; // and voices
};

// Renders a finished mix to PCM a block at a time: a first pass finds the loudest sample, a
// second writes every sample scaled so that it sits at `peakLevel` of full scale (0 < peakLevel
// < 1; a silent mix stays silent). Both take out any constant offset as they go (a gentle
// high-pass far below hearing: struck rings start on the rise of their sine and leave a little
// of it behind). Each voice plays as the pass reaches it and goes once it is done. The mix must
// outlive it.
class MixRender {
public:
    // Whole, the second pass writes into the finished sound's buffer; as a stream, each block
    // of the second pass is written to block() alone, to be taken before the next step().
    enum class Output { Whole, Stream };
    MixRender(const Mix& mix, double peakLevel, Output output = Output::Whole);

    // Renders the next block; false once the sound is complete.
    bool step();
    // The finished sound (after step() has returned false).
    SoundBuffer take();

    // As a stream: whether the first pass is over (the blocks written from then on), the block
    // the last step() wrote (interleaved stereo, blockFrames() frames; none in the first pass)
    // and the second pass started again from its first frame, the same blocks again.
    bool measured() const { return writing_; }
    const std::int16_t* block() const { return block_.data(); }
    std::size_t blockFrames() const { return blockFrames_; }
    void rewind();

    // As a stream, before the first step(): blocks end at `frame` too, and the first pass notes
    // the offset filter there, for fromSplit().
    void splitAt(std::size_t frame) { split_ = frame; }
    // Once measured: a second stream that writes the frames from the split on, the very blocks
    // this one writes when it gets there; its rewind() takes it back to the split.
    std::unique_ptr<MixRender> fromSplit() const;

    // Frames per block: two channels of floats that stay in a core's cache; as a stream, about
    // what the device asks for at a time, so that little is held between its asks.
    static constexpr std::size_t kBlockFrames = 8192;
    static constexpr std::size_t kStreamBlockFrames = 1024;

private:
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
    Mix::Playing playing_;
    std::size_t first_ = 0; // the second pass's first frame
    Offset firstOffset_;    // and the offset filter there
    std::size_t split_ = 0; // 0: none
    Offset splitOffset_;    // noted there by the first pass
    float loudest_ = 0;
    double scale_ = 0;
    std::vector<float> left_, right_;
    SoundBuffer out_;
    Output output_;
    std::size_t blockSize_;           // frames
    std::vector<std::int16_t> block_; // as a stream
    std::size_t blockFrames_ = 0;
};

} // namespace six
