// The table's sounds and music, synthesized by our own code: c_soc (the shake), c_mo (the
// reveal) and c_nen (the background music).
#pragma once

#include <cstdint>
#include <filesystem>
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

// The names of the sounds the table plays.
const std::vector<std::string>& soundNames();
// Synthesizes one sound by name; throws std::invalid_argument for an unknown name.
SoundBuffer synthesize(std::string_view name);
// Writes a 16-bit PCM WAV file; returns false when the file cannot be written.
bool writeWav(const SoundBuffer& sound, const std::filesystem::path& path);

} // namespace six
