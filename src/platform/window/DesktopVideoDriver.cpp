// The video driver on a Linux desktop: only real displays.
#include "platform/window/WindowOpen.h"

#include <SDL.h>

namespace six {

void chooseVideoDriver() {
    // Only real displays: without one SDL would fall back to drawing nowhere. (An explicit
    // SDL_VIDEODRIVER still has the last word.)
    if (!SDL_getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER,
                    SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
}

} // namespace six
