// The table's sounds and music, synthesized by our own code: c_soc (the shake), c_mo (the
// reveal), c_nen (the background music) and the chips' small sounds.
#pragma once

#include "sound/SoundId.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace six {

struct SoundBuffer {
    int sampleRate = 44100;
    int channels = 2;                  // interleaved
    std::vector<std::int16_t> samples; // frames x channels
    double seconds() const {
        return channels > 0 && sampleRate > 0
                   ? static_cast<double>(samples.size()) / channels / sampleRate
                   : 0;
    }
};

class Score;
class MixRender;

// One sound made a piece at a time, for a thread that has other work between the pieces (the
// page's one thread draws the table between them): its notes a part at a time, then its samples
// a block at a time, each piece a small share of the whole. The same sound as synthesize().
class SoundMaker {
public:
    explicit SoundMaker(SoundId id);
    ~SoundMaker();
    SoundMaker(const SoundMaker&) = delete;
    SoundMaker& operator=(const SoundMaker&) = delete;

    // Does the next piece of the work; false once the sound is made.
    bool step();
    // The finished sound (once step() has returned false).
    SoundBuffer take();

private:
    std::unique_ptr<Score> score_;
    std::unique_ptr<MixRender> render_; // once every note is placed
};

// One sound made as it plays: its notes placed and its loudest sample found first (a piece a
// step(), as SoundMaker does), then its samples rendered a block at a time as they are pulled,
// never held whole; the same samples as synthesize(), and the same again after rewind(). A
// looped sound's tail (what rings on past its loop point) is rendered beside its head, from the
// loop point on, and laid over the head as it is pulled (a tail no longer than the loop).
class SoundStream {
public:
    explicit SoundStream(SoundId id);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Does the next piece of the work before the first sample; false once it can be pulled.
    bool step();
    // Writes the next frames (interleaved stereo, up to `frames`) to out; returns how many,
    // fewer than asked only at the sound's end. Only once step() has returned false.
    std::size_t pull(std::int16_t* out, std::size_t frames);
    // Starts again from the first sample.
    void rewind();
    int sampleRate() const { return rate_; }

private:
    // A render's blocks, taken a piece at a time.
    struct Blocks {
        std::unique_ptr<MixRender> render;
        std::size_t taken = 0; // frames of the render's block already taken
        bool ended = false;
        // Writes (or, with `add`, adds with clipping) the next frames to out; fewer than asked
        // only at the render's end.
        std::size_t take(std::int16_t* out, std::size_t frames, bool add);
        void rewind();
    };

    std::unique_ptr<Score> score_;
    Blocks head_;
    Blocks tail_; // from the loop point on; no render when not looped
    int rate_ = 44100;
    std::size_t loop_ = 0;   // the loop point in frames; 0: not looped
    std::size_t frames_ = 0; // the render's length
    std::size_t given_ = 0;  // frames pulled since the start
};

// Synthesizes one sound, all at once.
SoundBuffer synthesize(SoundId id);
// Synthesizes one sound by name; throws std::invalid_argument naming an unknown one.
SoundBuffer synthesize(std::string_view name);

// The sound as a 16-bit PCM WAV file, in memory.
std::vector<std::uint8_t> wavBytes(const SoundBuffer& sound);
// Writes it to a file; returns false when the file cannot be written.
bool writeWav(const SoundBuffer& sound, const std::filesystem::path& path);

} // namespace six
