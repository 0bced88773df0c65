// SDL's key and game controller events as the input of our own controls, and the controllers
// opened as they are plugged in and closed as they go.
#pragma once

#include "runtime/ControlInput.h"

#include <SDL.h>
#include <array>
#include <optional>
#include <vector>

namespace six {

class ControlEvents {
public:
    // Opens the controllers plugged in now, when the game controller subsystem is up (keys
    // need none).
    ControlEvents();
    ~ControlEvents();
    ControlEvents(const ControlEvents&) = delete;
    ControlEvents& operator=(const ControlEvents&) = delete;

    // The control an event stands for, if any: a key pressed (not its repeats), a pad's button
    // pressed, or its left stick pushed past half way (once, until it comes back).
    std::optional<ControlInput> handle(const SDL_Event& ev);

    // Opens the controllers plugged in now (after the subsystem has started).
    void openPluggedIn();
    // How many controllers are open.
    size_t controllers() const { return pads_.size(); }

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID id);

    std::vector<SDL_GameController*> pads_;
    std::array<int, 2> stick_{}; // the left stick's held direction on x and y: -1, 0 or 1
};

// The control a key stands for, if any.
std::optional<ControlKey> controlKeyOf(SDL_Keycode key);
// The pad button an SDL game controller button stands for, if any.
std::optional<PadButton> padButtonOf(Uint8 button);

} // namespace six
