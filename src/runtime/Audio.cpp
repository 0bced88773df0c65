// The recording audio used by tests.
#include "runtime/Audio.h"

#include <algorithm>

namespace six {

void RecordingAudio::play(std::string_view sound, int priority, bool loop) {
    calls.push_back({"play", std::string(sound), priority, loop});
    // A repeated play is recorded again in calls but listed once in playing, so one stop ends it.
    if (!isPlaying(sound))
        playing.emplace_back(sound);
}

void RecordingAudio::stop(std::string_view sound) {
    calls.push_back({"stop", std::string(sound), 0, false});
    finish(sound);
}

bool RecordingAudio::isPlaying(std::string_view sound) const {
    return std::find(playing.begin(), playing.end(), sound) != playing.end();
}

void RecordingAudio::finish(std::string_view sound) {
    // Leaves calls untouched, so a test can tell this from a stop; a sound that isn't playing
    // changes nothing.
    std::erase_if(playing, [&](const std::string& s) { return s == sound; });
}

} // namespace six
