// The window icon, rasterized once at start.
#include "platform/window/WindowIcon.h"

#include "platform/sdl/SdlHandles.h"

#include <SDL_image.h>

namespace six {

namespace {

// Large enough for a title bar and a task switcher; window managers scale it down.
constexpr int kIconPixels = 128;

} // namespace

void setWindowIcon(SDL_Window* window) {
    SDL_RWops* rw = SDL_RWFromConstMem(kAppIconSvg.data(), static_cast<int>(kAppIconSvg.size()));
    if (!rw)
        return;
    SurfacePtr icon(IMG_LoadSizedSVG_RW(rw, kIconPixels, kIconPixels));
    SDL_RWclose(rw);
    if (icon)
        SDL_SetWindowIcon(window, icon.get());
}

} // namespace six
