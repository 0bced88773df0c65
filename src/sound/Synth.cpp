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

void putLittle(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

} // namespace

bool writeWav(const SoundBuffer& sound, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    const auto channels = static_cast<std::uint32_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    out.write("RIFF", 4);
    putLittle(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLittle(out, 16, 4); // format chunk size
    putLittle(out, 1, 2);  // PCM
    putLittle(out, channels, 2);
    putLittle(out, rate, 4);
    putLittle(out, rate * channels * 2, 4); // bytes per second
    putLittle(out, channels * 2, 2);        // bytes per frame
    putLittle(out, 16, 2);                  // bits per sample
    out.write("data", 4);
    putLittle(out, dataBytes, 4);
    for (std::int16_t s : sound.samples) {
        putLittle(out, static_cast<std::uint16_t>(s), 2);
    }
    return static_cast<bool>(out.flush());
}

} // namespace six
