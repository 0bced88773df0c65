// SDL_mixer playback of the synthesized sounds.
#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace six {

namespace {

// Makes each sound in table order, either in one run of work() on a worker or piece by piece in
// pump(), and plays them through SDL_mixer. Both paths open the device first, because its format
// decides whether the music is streamed or loaded as a chunk. A loaded chunk is published through
// an atomic pointer and streamed music through musicIn_, so play(), stop() and isPlaying() can run
// while sounds are still being made. Streamed music is pulled by feed() under musicLock_; the
// other sounds play on their own channels. A failure is reported here once and ends the making,
// while sounds already in stay playable.
void sayFailed(const std::string& why) {
    std::fprintf(stderr, "sixsquares: %s; the game runs silent\n", why.c_str());
}

} // namespace

// Names and channels are set before any sound exists, so find() works from the start and a sound
// not yet made is told apart from an unknown name.
MixerAudio::MixerAudio() {
    for (size_t i = 0; i < sounds_.size(); ++i) {
        sounds_[i].name = soundName(kSoundIds[i]);
        sounds_[i].channel = static_cast<int>(i);
    }
}

// The constructor is private, so std::make_unique could not reach it.
std::unique_ptr<MixerAudio> MixerAudio::open(Making making) {
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    // Either way the work waits for pump(), after the first frame is on the screen.
    audio->workerDue_ = making == Making::OnAWorker;
    audio->deferred_ = !audio->workerDue_;
    return audio;
}

void MixerAudio::pump(double seconds) {
    // Cleared before the attempt, so a worker is tried once only. After a successful start
    // deferred_ stays false and later pumps return at once.
    if (workerDue_) {
        workerDue_ = false;
        if (startWorker())
            return;
        deferred_ = true; // no worker to be had: the pumps make the sounds
    }
    if (!deferred_)
        return;
    const Uint64 start = SDL_GetPerformanceCounter();
    // Seconds turned into counter ticks: at 1,000,000,000 ticks a second, 0.004 s gives 4,000,000.
    // The clock is checked after a piece, so even a budget of 0 does one.
    const auto budget =
        static_cast<Uint64>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    try {
        // One piece at least, then more while the time lasts. In the table's order: the shake
        // and the reveal are short, the music comes later.
        do {
            if (!opened_) {
                if (!openDevice()) {
                    deferred_ = false;
                    return;
                }
                // In a do-while, continue jumps to the time check, so opening the device counts as
                // a piece and may use up the whole budget.
                continue;
            }
            if (streams(making_)) {
                if (!preparing_)
                    preparing_ = std::make_unique<SoundStream>(kSoundIds[making_]);
                // True means more steps remain; the half-made stream stays in preparing_ for the
                // next round or the next pump().
                if (preparing_->step())
                    continue;
                // The move leaves preparing_ empty, so a later streamed sound would get a fresh
                // one.
                startStream(std::move(preparing_));
                if (++making_ == sounds_.size()) {
                    deferred_ = false;
                    return;
                }
                continue;
            }
            if (!maker_)
                maker_ = std::make_unique<SoundMaker>(kSoundIds[making_]);
            if (maker_->step())
                continue;
            SoundBuffer made = maker_->take();
            maker_.reset();
            // The index advances only after a successful load. A refused sound ends the work with
            // making_ still on it; after the last one the index equals the table's size and must
            // not be used again.
            if (!load(sounds_[making_], std::move(made)) || ++making_ == sounds_.size()) {
                deferred_ = false;
                return;
            }
        } while (SDL_GetPerformanceCounter() - start < budget);
    } catch (const std::exception& e) {
        sayFailed(std::string("cannot make the sounds (") + e.what() + ")");
        maker_.reset();
        deferred_ = false;
    }
}

void MixerAudio::work() {
    if (!openDevice())
        return;
    // An exception leaving the thread's function would end the program, so it is caught here and
    // the sounds loaded so far are kept.
    try {
        // In the table's order: the shake and the reveal are short, the music comes later.
        for (size_t i = 0; i < sounds_.size(); ++i) {
            if (streams(i)) {
                auto stream = std::make_unique<SoundStream>(kSoundIds[i]);
                while (stream->step()) {
                }
                startStream(std::move(stream));
            } else if (!load(sounds_[i], synthesize(kSoundIds[i]))) {
                // One refused sound stops the rest, as in pump().
                break;
            }
        }
    } catch (const std::exception& e) {
        sayFailed(std::string("cannot make the sounds (") + e.what() + ")");
    }
}

bool MixerAudio::openDevice() {
    quietDriver(true);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        sayFailed(std::string("no audio device (") + SDL_GetError() + ")");
        return false;
    }
    // A failure from here on must give back the audio subsystem started above, because the
    // destructor does so only when opened_ is set.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        sayFailed(std::string("no audio device (") + Mix_GetError() + ")");
        // Shutting the subsystem down waits for the driver's threads; this thread can wait.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    quietDriver(false);
    opened_ = true;
    // One channel per sound, so the index the constructor stored is a valid channel.
    Mix_AllocateChannels(static_cast<int>(sounds_.size()));
    // Reads back the format actually opened; streams() and load() choose their path by it.
    Mix_QuerySpec(&rate_, &format_, &channels_);
    return true;
}

bool MixerAudio::load(Sound& s, SoundBuffer buffer) {
    Mix_Chunk* chunk = nullptr;
    if (rate_ == buffer.sampleRate && format_ == AUDIO_S16SYS && channels_ == buffer.channels) {
        // The device takes the samples as they are: the mixer plays them in place.
        s.samples = std::move(buffer);
        // The chunk only points at the samples, so they are moved into the Sound first and must
        // stay there unchanged until the chunk is freed. The length is in bytes: 1000 samples make
        // 2000.
        chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.samples.samples.data()),
                              static_cast<Uint32>(s.samples.samples.size() * sizeof(std::int16_t)));
    } else {
        // Converted on loading; the mixer keeps its own copy, so ours goes first.
        std::vector<std::uint8_t> wav = wavBytes(buffer);
        buffer = SoundBuffer{};
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        // The 1 lets the mixer close rw itself, whether or not loading succeeds.
        chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    }
    if (!chunk) {
        sayFailed("cannot load the sound " + s.name + " (" + Mix_GetError() + ")");
        return false;
    }
    // Release pairs with the acquire loads in play() and the queries, so a thread that sees the
    // pointer also sees the finished chunk.
    s.chunk.store(chunk, std::memory_order_release);
    return true;
}

// Meaningful only once the device is open: before that rate_ is 0 and the answer is false. The
// fixed format matters because feed() writes stereo 16-bit samples with no conversion.
bool MixerAudio::streams(std::size_t index) const {
    return kSoundIds[index] == SoundId::c_nen && rate_ == 44100 && format_ == AUDIO_S16SYS &&
           channels_ == 2;
}

void MixerAudio::startStream(std::unique_ptr<SoundStream> stream) {
    {
        std::lock_guard lock(musicLock_);
        music_ = std::move(stream);
    }
    // Set after music_ is in place, since play() uses music_ without a null check once it sees
    // this flag.
    musicIn_.store(true, std::memory_order_release);
    Mix_HookMusic(feed, this);
}

void MixerAudio::feed(void* self, Uint8* out, int bytes) {
    auto& audio = *static_cast<MixerAudio*>(self);
    // A frame is two 16-bit samples, 4 bytes, so a 4096-byte request is 1024 frames.
    const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(std::int16_t));
    std::lock_guard lock(audio.musicLock_);
    std::size_t given = 0;
    if (audio.music_ && audio.musicPlays_.load(std::memory_order_acquire)) {
        auto* samples = reinterpret_cast<std::int16_t*>(out);
        given = audio.music_->pull(samples, frames);
        // A looping stream wraps within the same request, leaving no gap: if 300 of 1024 frames
        // came, the other 724 are written from sample 600 on.
        if (given < frames && audio.musicLoops_.load(std::memory_order_acquire)) {
            audio.music_->rewind();
            given += audio.music_->pull(samples + 2 * given, frames - given);
        }
        if (given < frames) // played through
            audio.musicPlays_.store(false, std::memory_order_release);
    }
    // Zeroes whatever was not filled: the whole buffer when the music is stopped, or the tail
    // after its last frame.
    std::fill(reinterpret_cast<std::int16_t*>(out) + 2 * given,
              reinterpret_cast<std::int16_t*>(out) + 2 * frames, std::int16_t{0});
}

MixerAudio::~MixerAudio() {
    // Joined first, because the worker writes opened_ and the sounds read below.
    if (worker_.joinable())
        worker_.join();
    if (!opened_)
        return;
    // The hook holds a pointer to this object, so it is removed before the members go. Channels
    // are halted before their chunks are freed, and the samples borrowed by chunks outlive both,
    // as members are destroyed after this body.
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (Sound& s : sounds_)
        if (Mix_Chunk* c = s.chunk.load())
            Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::waitUntilReady() {
    // This pump either starts the worker, joined next, or falls back to deferred work, finished by
    // the loop. The loop ends because each pump does at least one piece and a failure clears
    // deferred_.
    if (workerDue_)
        pump();
    if (worker_.joinable())
        worker_.join();
    while (deferred_)
        pump();
}

int MixerAudio::soundsIn() const {
    // Streamed music never gets a chunk, so it is counted by its own flag.
    int n = musicIn_.load(std::memory_order_acquire) ? 1 : 0;
    for (const Sound& s : sounds_)
        n += s.chunk.load(std::memory_order_acquire) ? 1 : 0;
    return n;
}

MixerAudio::Sound* MixerAudio::find(std::string_view name) {
    for (Sound& s : sounds_)
        if (s.name == name)
            return &s;
    return nullptr;
}

const MixerAudio::Sound* MixerAudio::find(std::string_view name) const {
    for (const Sound& s : sounds_)
        if (s.name == name)
            return &s;
    return nullptr;
}

void MixerAudio::play(std::string_view sound, int priority, bool loop) {
    Sound* s = find(sound);
    if (!s) // every name the table plays is in the sound table
        throw std::logic_error("no sound named " + std::string(sound));
    if (sound == soundName(SoundId::c_nen) && musicIn_.load(std::memory_order_acquire)) {
        // The music has one stream and plays from its start.
        std::lock_guard lock(musicLock_);
        // Rewind and both flags change under the lock, so feed() never pulls between them.
        music_->rewind();
        musicLoops_.store(loop, std::memory_order_release);
        musicPlays_.store(true, std::memory_order_release);
        return;
    }
    Mix_Chunk* chunk = s->chunk.load(std::memory_order_acquire);
    if (!chunk) // not in yet: silence
        return;
    // The stored priority counts only while the channel is busy; once the sound has ended, any
    // priority starts it.
    if (Mix_Playing(s->channel) && priority < s->priority)
        return;
    s->priority = priority;
    Mix_PlayChannel(s->channel, chunk, loop ? -1 : 0);
}

// Unlike play(), an unknown name is ignored. For streamed music only the flag drops, and feed()
// gives silence from its next call.
void MixerAudio::stop(std::string_view sound) {
    if (sound == soundName(SoundId::c_nen) && musicIn_.load(std::memory_order_acquire)) {
        musicPlays_.store(false, std::memory_order_release);
        return;
    }
    if (Sound* s = find(sound); s && s->chunk.load(std::memory_order_acquire))
        Mix_HaltChannel(s->channel);
}

// For streamed music this stays true until stop() or until feed() runs out of frames.
bool MixerAudio::isPlaying(std::string_view sound) const {
    if (sound == soundName(SoundId::c_nen) && musicIn_.load(std::memory_order_acquire))
        return musicPlays_.load(std::memory_order_acquire);
    const Sound* s = find(sound);
    return s && s->chunk.load(std::memory_order_acquire) && Mix_Playing(s->channel) != 0;
}

} // namespace six
