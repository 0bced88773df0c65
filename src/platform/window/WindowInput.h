// The window's events as table input: mouse and touch as one pointer (the first finger down
// until it lifts), the Enter key, and the fullscreen keys.
#pragma once

#include "platform/window/Fullscreen.h"
#include "runtime/Letterbox.h"
#include "runtime/World.h"

#include <SDL.h>
#include <optional>

namespace six {

class WindowInput {
public:
    // The letterbox is the renderer's, followed as it changes.
    WindowInput(SDL_Window* window, SDL_Renderer* renderer, const Letterbox& box,
                Fullscreen& fullscreen)
        : window_(window), renderer_(renderer), box_(box), fullscreen_(fullscreen) {}

    // What an event asks of the window besides the table's input.
    enum class Effect { None, Close, Redraw };
    // Queues the event's input on the world.
    Effect handle(const SDL_Event& ev, World& world);

private:
    // Window coordinates (mouse) or normalized ones (touch) to output pixels, then to the table.
    std::optional<Vec2> fromWindow(int x, int y) const;
    std::optional<Vec2> fromTouch(float nx, float ny) const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    const Letterbox& box_;
    Fullscreen& fullscreen_;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

} // namespace six
