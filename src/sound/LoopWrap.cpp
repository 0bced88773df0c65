// Laying a looped sound's tail over its head.
#include "sound/LoopWrap.h"

#include <algorithm>
#include <cstdint>

namespace six {

void wrapLoop(SoundBuffer& sound, std::size_t loopFrames) {
    const auto channels = static_cast<std::size_t>(sound.channels);
    const std::size_t loop = loopFrames * channels;
    if (sound.samples.size() <= loop)
        return;
    // A tail longer than the loop goes round again.
    for (std::size_t i = loop; i < sound.samples.size(); ++i) {
        auto& head = sound.samples[i % loop];
        const int sum = head + sound.samples[i];
        head = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
    }
    sound.samples.resize(loop);
}

} // namespace six
