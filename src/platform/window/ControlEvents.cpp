// Keys, pad buttons and the left stick to our own controls' input.
#include "platform/window/ControlEvents.h"

#include <algorithm>
#include <cstdlib>

namespace six {

namespace {

// Past half way the stick counts as pushed; back under a quarter it counts as let go.
constexpr int kPushed = 16384;
// Between the two limits nothing changes, so a stick trembling around either one does not send its
// press again and again.
constexpr int kLetGo = 8192;

ControlInput fromKey(ControlKey k) {
    ControlInput in;
    in.source = ControlInput::Source::Key;
    in.key = k;
    return in;
}

ControlInput fromPad(PadButton b) {
    ControlInput in;
    in.source = ControlInput::Source::Pad;
    in.pad = b;
    return in;
}

} // namespace

// Digits are mapped by their distance from 1, so the nine digit values of ControlKey must stay
// consecutive and in order: SDLK_4 is 3 past SDLK_1 and gives Digit1 + 3. Zero is outside both
// ranges and falls through to no control.
std::optional<ControlKey> controlKeyOf(SDL_Keycode key) {
    if (key >= SDLK_1 && key <= SDLK_9)
        return static_cast<ControlKey>(static_cast<int>(ControlKey::Digit1) + (key - SDLK_1));
    // SDL numbers the keypad's digits apart from the main row's, but 1 to 9 are consecutive there
    // too.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<ControlKey>(static_cast<int>(ControlKey::Digit1) + (key - SDLK_KP_1));
    switch (key) {
    case SDLK_SPACE:
        return ControlKey::Space;
    case SDLK_q:
        return ControlKey::Q;
    case SDLK_w:
        return ControlKey::W;
    case SDLK_a:
        return ControlKey::A;
    case SDLK_s:
        return ControlKey::S;
    case SDLK_z:
        return ControlKey::Z;
    case SDLK_x:
        return ControlKey::X;
    case SDLK_m:
        return ControlKey::M;
    case SDLK_r:
        return ControlKey::R;
    case SDLK_d:
        return ControlKey::D;
    case SDLK_h:
    case SDLK_F1:
        return ControlKey::H;
    case SDLK_ESCAPE:
        return ControlKey::Escape;
    default:
        return std::nullopt;
    }
}

std::optional<PadButton> padButtonOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::Right;
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    default:
        return std::nullopt;
    }
}

ControlEvents::ControlEvents() {
    openPluggedIn();
}

// May be called again at any time: open() passes over the controllers already in pads_. Before the
// subsystem is up it leaves the list as it is.
void ControlEvents::openPluggedIn() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
        return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        open(i);
}

ControlEvents::~ControlEvents() {
    for (SDL_GameController* p : pads_)
        SDL_GameControllerClose(p);
}

// Takes a device index, which shifts as devices come and go; the instance id got from it stays
// with the controller while it is plugged in, so that is what is compared. SDL counts repeated
// opens of one controller, and a second would need a second close.
void ControlEvents::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* p : pads_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id)
            return; // opened already (the added event of a controller open at start)
    // A controller that will not open is left out, so pads_ holds no null pointers.
    if (SDL_GameController* p = SDL_GameControllerOpen(deviceIndex))
        pads_.push_back(p);
}

void ControlEvents::close(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* p) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id;
    });
    if (it == pads_.end())
        return;
    SDL_GameControllerClose(*it);
    pads_.erase(it);
}

std::optional<ControlInput> ControlEvents::handle(const SDL_Event& ev) {
    switch (ev.type) {
    case SDL_KEYDOWN:
        if (ev.key.repeat)
            break;
        if (auto k = controlKeyOf(ev.key.keysym.sym))
            return fromKey(*k);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device `which` is a device index, but for a removed one it is the instance
        // id, as open() and close() each expect.
        open(ev.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        close(ev.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        if (auto b = padButtonOf(ev.cbutton.button))
            return fromPad(*b);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const bool onX = ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
        if (!onX && ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
            break;
        // Each axis remembers its own direction, so a diagonal push can give two inputs, one per
        // axis event.
        int& held = stick_[onX ? 0 : 1];
        const int v = ev.caxis.value;
        if (std::abs(v) < kLetGo) {
            held = 0;
            break;
        }
        const int dir = v > 0 ? 1 : -1;
        // Moving right through 20000, 12000, 20000 gives Right once: 12000 is not below kLetGo, so
        // the direction stays held. A jump from there to -20000 gives Left at once, without a stop
        // at the centre.
        if (std::abs(v) < kPushed || held == dir)
            break;
        held = dir;
        if (onX)
            return fromPad(dir > 0 ? PadButton::Right : PadButton::Left);
        // SDL's y axis grows downwards, so a positive value is down.
        return fromPad(dir > 0 ? PadButton::Down : PadButton::Up);
    }
    default:
        break;
    }
    return std::nullopt;
}

} // namespace six
