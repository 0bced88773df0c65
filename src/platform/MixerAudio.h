// The table's sounds through SDL_mixer. The device is opened and the sounds synthesized on a
// worker thread while the table starts, the short ones first (where there are no threads, at
// pump() after the first frame); until a sound is in, playing it is silence, so the table never
// waits for the 56 s of music. Each sound owns one mixer channel,
// so no sound ever cuts off another. Playing a sound that is still playing restarts it when the
// new priority is at least the one it was started with; a lower priority leaves it playing.
#pragma once

#include "runtime/Audio.h"
#include "sound/Synth.h"

#include <SDL_mixer.h>
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace six {

class MixerAudio final : public Audio {
public:
    // Starts opening the device and making the sounds. Without a device the worker says so in
    // one line on stderr and the game stays silent.
    static std::unique_ptr<MixerAudio> open();
    ~MixerAudio() override; // waits for the worker
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void play(std::string_view sound, int priority, bool loop) override;
    void stop(std::string_view sound) override;
    bool isPlaying(std::string_view sound) const override;

    // Without a worker thread: opens the device and makes the sounds now, once.
    void pump();
    // Blocks until every sound is in or the device has failed (tests and benchmarks).
    void waitUntilReady();
    // How many sounds are in so far.
    int soundsIn() const;

private:
    struct Sound {
        std::string name;
        std::atomic<Mix_Chunk*> chunk{nullptr}; // set once by the worker
        SoundBuffer samples;                    // the chunk's own samples, when it plays them
        int channel = 0;
        int priority = 0; // of the play that started it
    };
    MixerAudio();
    void work();
    Sound* find(std::string_view name);
    const Sound* find(std::string_view name) const;

    std::array<Sound, std::size(kSoundIds)> sounds_;
    bool opened_ = false;   // by the worker; read after it has ended
    bool deferred_ = false; // the work waits for pump()
    std::thread worker_;
};

} // namespace six
