// The table's sounds through SDL_mixer, synthesized once the table's first frame is on the
// screen, short ones first; until a sound is in, playing it is silence, so the table never
// waits for the music.
#pragma once

#include "runtime/Audio.h"
#include "sound/Synth.h"

#include <SDL_mixer.h>
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace six {

// Each sound owns one mixer channel, so no sound ever cuts off another. Playing a sound that is
// still playing restarts it when the new priority is at least the one it was started with; a
// lower priority leaves it playing.
class MixerAudio final : public Audio {
public:
    // Where the sounds are made: on a worker thread, or by pump() on the thread that draws
    // (always so where there are no threads).
    enum class Making { OnAWorker, ByPump };
    // The mixer, silent until the first pump() starts opening the device and making the sounds
    // (on the worker, or piece by piece in the pumps): the window pumps once its first frame is
    // on the screen, so the device and the synthesis take nothing from the start. Without a
    // device the work says so in one line on stderr and the game stays silent.
    static std::unique_ptr<MixerAudio> open(Making making = Making::OnAWorker);
    ~MixerAudio() override; // waits for the worker
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void play(std::string_view sound, int priority, bool loop) override;
    void stop(std::string_view sound) override;
    bool isPlaying(std::string_view sound) const override;

    // The first call starts the worker. Without a worker thread: does the next piece of
    // opening the device and making the sounds (a part of a sound's notes or a block of its
    // samples), and more pieces while `seconds` last, until every sound is in; nothing
    // otherwise.
    void pump(double seconds = kPumpSeconds);
    // How long a pass's pump() works, give or take a piece.
    static constexpr double kPumpSeconds = 0.004;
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
    // The worker's whole work: the device opened, then every sound made and loaded.
    void work();
    // Starts work() on a thread of its own; false where none can start (always in the page).
    bool startWorker();
    // Keeps the audio driver's own complaints off stderr while the device opens (or lets them).
    static void quietDriver(bool quiet);
    // Opens the device; false (said on stderr) when there is none.
    bool openDevice();
    // Hands a made sound to the mixer; false (said on stderr) when it will not take it.
    bool load(Sound& s, SoundBuffer buffer);
    // Whether the sound is the music, pulled from its stream as it plays rather than held whole
    // (where the device takes its samples as they are).
    bool streams(std::size_t index) const;
    // Hands the ready stream to the mixer's music hook.
    void startStream(std::unique_ptr<SoundStream> stream);
    // The mixer's music hook: the stream's next samples while the music plays, else silence.
    static void feed(void* self, Uint8* out, int bytes);
    Sound* find(std::string_view name);
    const Sound* find(std::string_view name) const;

    std::array<Sound, std::size(kSoundIds)> sounds_;
    bool opened_ = false;    // by the worker; read after it has ended
    bool workerDue_ = false; // the worker starts at the first pump()
    bool deferred_ = false;  // the work waits for pump()
    // The device's own format, once it is open.
    int rate_ = 0, channels_ = 0;
    Uint16 format_ = 0;
    // pump()'s progress: the sound in the making (its index) and its maker.
    std::size_t making_ = 0;
    std::unique_ptr<SoundMaker> maker_;
    std::unique_ptr<SoundStream> preparing_; // pump()'s stream before it is handed over
    // The music's stream, its place and whether it plays, shared with the device's thread.
    std::mutex musicLock_;
    std::unique_ptr<SoundStream> music_;
    std::atomic<bool> musicIn_{false};
    std::atomic<bool> musicPlays_{false};
    std::atomic<bool> musicLoops_{false};
    std::thread worker_;
};

} // namespace six
