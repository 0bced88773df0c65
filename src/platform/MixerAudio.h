// The table's sounds through SDL_mixer, synthesized at start. Each sound owns one mixer channel,
// so no sound ever cuts off another. Playing a sound that is still playing restarts it when the
// new priority is at least the one it was started with; a lower priority leaves it playing.
#pragma once

#include "runtime/Audio.h"

#include <SDL_mixer.h>
#include <memory>
#include <string>
#include <vector>

namespace six {

class MixerAudio final : public Audio {
public:
    // The mixer when an audio device opens; otherwise one line on stderr and silence.
    static std::unique_ptr<Audio> open();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void play(std::string_view sound, int priority, bool loop) override;
    void stop(std::string_view sound) override;
    bool isPlaying(std::string_view sound) const override;

private:
    struct Sound {
        std::string name;
        Mix_Chunk* chunk = nullptr;
        int channel = 0;
        int priority = 0; // of the play that started it
    };
    MixerAudio() = default;
    Sound* find(std::string_view name);
    const Sound* find(std::string_view name) const;

    std::vector<Sound> sounds_;
};

} // namespace six
