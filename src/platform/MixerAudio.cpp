// SDL_mixer playback of the synthesized sounds.
#include "platform/MixerAudio.h"

#include "sound/Synth.h"

#include <SDL.h>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iterator>
#include <stdexcept>

namespace six {

namespace {

// Turns a failure into a working player: the reason goes to stderr and the caller gets a
// NullAudio, so open() gives back an object either way.
std::unique_ptr<Audio> silence(const std::string& why) {
    std::fprintf(stderr, "sixsquares: %s; the game runs silent\n", why.c_str());
    return std::make_unique<NullAudio>();
}

} // namespace

std::unique_ptr<Audio> MixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return silence(std::string("no audio device (") + SDL_GetError() + ")");
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The message is copied before the subsystem is shut down, as later SDL calls may replace
        // it.
        std::string why = std::string("no audio device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silence(why);
    }
    // From here the MixerAudio owns the device: each early return below destroys it, which frees
    // the chunks loaded so far and closes the audio.
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    try {
        Mix_AllocateChannels(static_cast<int>(std::size(kSoundIds)));
        for (SoundId id : kSoundIds) {
            const std::string name(soundName(id));
            // SDL_mixer converts the WAV to the device's format on loading.
            const auto bytes = wavBytes(synthesize(id));
            // Only points into bytes, which therefore has to outlive the load; the 1 passed to
            // Mix_LoadWAV_RW makes it close rw, also on failure.
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            if (!chunk)
                return silence("cannot load the sound " + name + " (" + Mix_GetError() + ")");
            // The channel is the sound's index, 0 for the first, matching the one channel per id
            // allocated above.
            audio->sounds_.push_back({name, chunk, static_cast<int>(audio->sounds_.size()), 0});
        }
    } catch (const std::exception& e) {
        return silence(std::string("cannot make the sounds (") + e.what() + ")");
    }
    return audio;
}

MixerAudio::~MixerAudio() {
    // Playback stops before the chunks are freed, and they are freed before the mixer closes.
    Mix_HaltChannel(-1);
    for (Sound& s : sounds_)
        Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    // A sound playing at priority 2 ignores a play at 1 and restarts for 2 or 3; once it has
    // ended, its old priority no longer counts.
    if (Mix_Playing(s->channel) && priority < s->priority)
        return;
    s->priority = priority;
    Mix_PlayChannel(s->channel, s->chunk, loop ? -1 : 0);
}

// An unknown name is ignored here, while play() throws for it.
void MixerAudio::stop(std::string_view sound) {
    if (Sound* s = find(sound))
        Mix_HaltChannel(s->channel);
}

bool MixerAudio::isPlaying(std::string_view sound) const {
    const Sound* s = find(sound);
    return s && Mix_Playing(s->channel) != 0;
}

} // namespace six
