// The sound catalogue: names, synthesis by name, and the WAV writer.
#include "sound/Synth.h"

#include "sound/Sounds.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace six {

const std::vector<std::string>& soundNames() {
    static const std::vector<std::string> names{"c_soc", "c_mo", "c_nen"};
    return names;
}

SoundBuffer synthesize(std::string_view name) {
    if (name == "c_soc") {
        return makeSoc();
    }
    if (name == "c_mo") {
        return makeMo();
    }
    if (name == "c_nen") {
        return makeNen();
    }
    throw std::invalid_argument("unknown sound: " + std::string(name));
}

namespace {

void putLittle(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

} // namespace

bool writeWav(const SoundBuffer& sound, const std::filesystem::path& path) {
    const auto channels = static_cast<std::uint32_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    const auto tag = [&bytes](const char* four) { bytes.insert(bytes.end(), four, four + 4); };
    tag("RIFF");
    putLittle(bytes, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    putLittle(bytes, 16, 4); // format chunk size
    putLittle(bytes, 1, 2);  // PCM
    putLittle(bytes, channels, 2);
    putLittle(bytes, rate, 4);
    putLittle(bytes, rate * channels * 2, 4); // bytes per second
    putLittle(bytes, channels * 2, 2);        // bytes per frame
    putLittle(bytes, 16, 2);                  // bits per sample
    tag("data");
    putLittle(bytes, dataBytes, 4);
    for (std::int16_t s : sound.samples) {
        putLittle(bytes, static_cast<std::uint16_t>(s), 2);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

} // namespace six
