// Entering and leaving fullscreen.
#include "platform/window/Fullscreen.h"

namespace six {

namespace {

// Whether a window manager has framed the window (it then also carries out fullscreen requests
// and puts the window back afterwards). Before the first frame is known this says no, which
// is safe: the window is then moved and put back by hand, as without a window manager.
bool framedByWindowManager(SDL_Window* window) {
    int top = 0, left = 0, bottom = 0, right = 0;
    return SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
           (top > 0 || left > 0 || bottom > 0 || right > 0);
}

} // namespace

bool Fullscreen::on() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Fullscreen::set(bool want) {
    if (want == on())
        return;
    if (want) {
        byHand_ = !framedByWindowManager(window_);
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        // Without a window manager the fullscreen request alone moves nothing, and the table
        // would be drawn for a size the window does not have.
        SDL_Rect display;
        const int index = SDL_GetWindowDisplayIndex(window_);
        if (byHand_ && index >= 0 && SDL_GetDisplayBounds(index, &display) == 0) {
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        if (byHand_ && windowed_.w > 0 && windowed_.h > 0) {
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    }
}

bool Fullscreen::handleKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode k = key.keysym.sym;
    if (k != SDLK_F11 && k != SDLK_ESCAPE)
        return false;
    if (!key.repeat)
        set(k == SDLK_F11 ? !on() : false);
    return true;
}

} // namespace six
