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

// The sounds the table plays: the one table of their names (an enumerator without a name does not
// compile, since soundName's switch names every one).
enum class SoundId { c_soc, c_mo, c_nen, c_click, c_coin };
inline constexpr SoundId kSoundIds[] = {SoundId::c_soc, SoundId::c_mo, SoundId::c_nen,
                                        SoundId::c_click, SoundId::c_coin};
// "c_soc", "c_mo", "c_nen", "c_click", "c_coin": the names the table plays them by and the exported
// file names.
std::string_view soundName(SoundId id);
// Synthesizes one sound.
SoundBuffer synthesize(SoundId id);
// Synthesizes one sound by name; throws std::invalid_argument naming an unknown one.
SoundBuffer synthesize(std::string_view name);

// The sound as a 16-bit PCM WAV file, in memory.
std::vector<std::uint8_t> wavBytes(const SoundBuffer& sound);
// Writes it to a file; returns false when the file cannot be written.
bool writeWav(const SoundBuffer& sound, const std::filesystem::path& path);

} // namespace six
