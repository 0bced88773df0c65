// The video driver on a Linux desktop: only real displays, and no compose table to read.
#include "platform/window/WindowOpen.h"

#include <SDL.h>
#include <stdlib.h>

namespace six {

void chooseVideoDriver() {
    // Only real displays: without one SDL would fall back to drawing nowhere. (An explicit
    // SDL_VIDEODRIVER still has the last word.)
    if (!SDL_getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER,
                    SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
    // The game takes no typed text, so no key is ever composed: the locale's compose table,
    // which the keyboard's input method reads through line by line as SDL's video starts (a
    // third of that start, 10 ms and more), is left empty. A compose file the user names still
    // counts.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
}

} // namespace six
