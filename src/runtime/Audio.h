// Sound playback as the table asks for it: play at a priority with a loop flag, stop, and ask
// whether a sound is playing. The platform plays through SDL_mixer; NullAudio is silence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace six {

class Audio {
public:
    virtual ~Audio() = default;
    virtual void play(std::string_view sound, int priority, bool loop) = 0;
    virtual void stop(std::string_view sound) = 0;
    virtual bool isPlaying(std::string_view sound) const = 0;
};

// Silence: nothing ever plays.
class NullAudio final : public Audio {
public:
    void play(std::string_view, int, bool) override {}
    void stop(std::string_view) override {}
    bool isPlaying(std::string_view) const override { return false; }
};

// Keeps every call; a played sound counts as playing until stopped or finished by hand.
class RecordingAudio final : public Audio {
public:
    struct Call {
        std::string what; // "play" or "stop"
        std::string sound;
        int priority = 0;
        bool loop = false;
    };
    void play(std::string_view sound, int priority, bool loop) override;
    void stop(std::string_view sound) override;
    bool isPlaying(std::string_view sound) const override;
    // Ends a sound as if it had played through.
    void finish(std::string_view sound);

    std::vector<Call> calls;
    std::vector<std::string> playing;
};

} // namespace six
