// SDL and SDL_ttf started for as long as the object lives: the video subsystem for the window,
// none for offscreen rendering.
#pragma once

#include <SDL.h>

namespace six {

class SdlSession {
public:
    // Throws std::runtime_error with SDL's reason when SDL or SDL_ttf will not start.
    explicit SdlSession(Uint32 subsystems);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

} // namespace six
