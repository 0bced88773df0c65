// Starting and stopping SDL and SDL_ttf.
#include "platform/sdl/SdlSession.h"

#include <SDL_ttf.h>
#include <stdexcept>
#include <string>

namespace six {

SdlSession::SdlSession(Uint32 subsystems) {
    if (SDL_Init(subsystems) != 0)
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    if (TTF_Init() != 0) {
        std::string why = TTF_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot start SDL_ttf: " + why);
    }
}

SdlSession::~SdlSession() {
    TTF_Quit();
    SDL_Quit();
    // SDL keeps its error text in this thread's storage, which the main thread never frees.
    SDL_TLSCleanup();
}

} // namespace six
