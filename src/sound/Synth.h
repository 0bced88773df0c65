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

// Synthesizes one sound, all at once.
SoundBuffer synthesize(SoundId id);
// Synthesizes one sound by name; throws std::invalid_argument naming an unknown one.
SoundBuffer synthesize(std::string_view name);

// The sound as a 16-bit PCM WAV file, in memory.
std::vector<std::uint8_t> wavBytes(const SoundBuffer& sound);
// Writes it to a file; returns false when the file cannot be written.
bool writeWav(const SoundBuffer& sound, const std::filesystem::path& path);

} // namespace six
