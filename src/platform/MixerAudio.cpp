// SDL_mixer playback of the synthesized sounds.
#include "platform/MixerAudio.h"

#include "sound/Synth.h"

#include <SDL.h>
#include <cstdint>
#include <cstdio>
#include <exception>

namespace six {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The sound as a WAV file in memory: SDL_mixer converts it to the device's format on loading.
std::vector<std::uint8_t> wavBytes(const SoundBuffer& s) {
    const auto channels = static_cast<std::uint32_t>(s.channels);
    const auto rate = static_cast<std::uint32_t>(s.sampleRate);
    const auto data = static_cast<std::uint32_t>(s.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data);
    for (char c : {'R', 'I', 'F', 'F'})
        out.push_back(static_cast<std::uint8_t>(c));
    put32(out, 36 + data);
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '})
        out.push_back(static_cast<std::uint8_t>(c));
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, channels * 2);
    put16(out, 16);
    for (char c : {'d', 'a', 't', 'a'})
        out.push_back(static_cast<std::uint8_t>(c));
    put32(out, data);
    for (std::int16_t v : s.samples)
        put16(out, static_cast<std::uint16_t>(v));
    return out;
}

std::unique_ptr<Audio> silence(const std::string& why) {
    std::fprintf(stderr, "sixsquares: %s; the game runs silent\n", why.c_str());
    return std::make_unique<NullAudio>();
}

} // namespace

std::unique_ptr<Audio> MixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return silence(std::string("no audio device (") + SDL_GetError() + ")");
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string why = std::string("no audio device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silence(why);
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    try {
        const auto& names = soundNames();
        Mix_AllocateChannels(static_cast<int>(names.size()));
        for (const std::string& name : names) {
            const auto bytes = wavBytes(synthesize(name));
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            if (!chunk)
                return silence("cannot load the sound " + name + " (" + Mix_GetError() + ")");
            audio->sounds_.push_back({name, chunk, static_cast<int>(audio->sounds_.size()), 0});
        }
    } catch (const std::exception& e) {
        return silence(std::string("cannot make the sounds (") + e.what() + ")");
    }
    return audio;
}

MixerAudio::~MixerAudio() {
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
    if (!s)
        return;
    if (Mix_Playing(s->channel) && priority < s->priority)
        return;
    s->priority = priority;
    Mix_PlayChannel(s->channel, s->chunk, loop ? -1 : 0);
}

void MixerAudio::stop(std::string_view sound) {
    if (Sound* s = find(sound))
        Mix_HaltChannel(s->channel);
}

bool MixerAudio::isPlaying(std::string_view sound) const {
    const Sound* s = find(sound);
    return s && Mix_Playing(s->channel) != 0;
}

} // namespace six
