// Mouse, touch and keys to the table's pointer and key events.
#include "platform/window/WindowInput.h"

namespace six {

// Turns SDL events into pointer and key events queued on the World, and hands closing and
// redrawing back to the caller as an Effect. Mouse and touch positions both become renderer output
// pixels first, which box_ then maps to the table; without a table position nothing is queued.
std::optional<Vec2> WindowInput::fromWindow(int x, int y) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ww <= 0 || wh <= 0)
        return std::nullopt;
    // The half aims at the pixel's centre: with 1600 output pixels across an 800 wide window, x =
    // 10 becomes 21.
    return box_.toTable({(x + 0.5) * ow / ww, (y + 0.5) * oh / wh});
}

std::optional<Vec2> WindowInput::fromTouch(float nx, float ny) const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return box_.toTable({static_cast<double>(nx) * ow, static_cast<double>(ny) * oh});
}

WindowInput::Effect WindowInput::handle(const SDL_Event& ev, World& world) {
    switch (ev.type) {
    case SDL_QUIT:
        return Effect::Close;
    case SDL_WINDOWEVENT:
        // Whatever happened to the window, what it shows is drawn anew.
        return Effect::Redraw;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse events SDL makes from touches are dropped, as the finger cases would queue the
        // same press again.
        if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID)
            break;
        if (auto at = fromWindow(ev.button.x, ev.button.y))
            world.queuePointer({ev.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Press
                                                               : PointerEvent::Type::Release,
                                *at});
        break;
    case SDL_FINGERDOWN:
        // One pointer: the first finger down until it lifts; others are ignored.
        if (fingerDown_)
            break;
        // Taken before the position is mapped, so a finger that lands off the table still holds
        // the pointer until it lifts.
        fingerDown_ = true;
        finger_ = ev.tfinger.fingerId;
        if (auto at = fromTouch(ev.tfinger.x, ev.tfinger.y))
            world.queuePointer({PointerEvent::Type::Press, *at});
        break;
    case SDL_FINGERUP:
        // finger_ keeps its old id after a lift, so fingerDown_ has to be checked too.
        if (!fingerDown_ || finger_ != ev.tfinger.fingerId)
            break;
        fingerDown_ = false;
        if (auto at = fromTouch(ev.tfinger.x, ev.tfinger.y))
            world.queuePointer({PointerEvent::Type::Release, *at});
        break;
    case SDL_KEYDOWN:
        fullscreen_.handleKey(ev.key);
        break;
    case SDL_KEYUP:
        // Queued on release, so the repeats of a held key add nothing.
        if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)
            world.queueKeyRelease(Key::Enter);
        break;
    default:
        break;
    }
    return Effect::None;
}

} // namespace six
