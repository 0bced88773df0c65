// The desktop's side of the mixer: the sounds are made on a worker thread, and ALSA's own
// complaints are kept quiet while the device opens.
#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <system_error>

#ifdef __linux__
#include <dlfcn.h>
#endif

namespace six {

namespace {

#ifdef __linux__
// ALSA writes its own complaints to stderr when there is no card; while the device opens they
// are kept quiet, so the game's one line is all a player sees. (SDL loads the same library.)
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

SetAlsaErrorHandler alsaErrorHandlerSetter() {
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW);
    return alsa ? reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))
                : nullptr;
}
#endif

} // namespace

void MixerAudio::quietDriver(bool quiet) {
#ifdef __linux__
    if (const SetAlsaErrorHandler set = alsaErrorHandlerSetter())
        set(quiet ? quietAlsa : nullptr);
#else
    (void)quiet;
#endif
}

bool MixerAudio::startWorker() {
    try {
        worker_ = std::thread([this] {
            work();
            // SDL keeps its error text in this thread's storage, which no one else frees.
            SDL_TLSCleanup();
        });
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace six
