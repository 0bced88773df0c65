// Desktop fullscreen at the display's own resolution, held by hand where no window manager
// carries out the request. F11 toggles it; Escape leaves it.
#pragma once

#include <SDL.h>

namespace six {

// Without a window manager's help the window is moved and sized onto the whole display, and put
// back where it was on leaving.
class Fullscreen {
public:
    explicit Fullscreen(SDL_Window* window) : window_(window) {}

    bool on() const;
    void set(bool on);
    // Handles a key press; returns whether it was F11 or Escape.
    bool handleKey(const SDL_KeyboardEvent& key);

private:
    SDL_Window* window_;
    SDL_Rect windowed_{0, 0, 0, 0}; // where the window was before fullscreen
    bool byHand_ = false;           // fullscreen without a window manager's help
};

} // namespace six
