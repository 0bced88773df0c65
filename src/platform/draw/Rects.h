// Helpers the renderer's parts share: rectangles, and a fraction as a colour byte.
#pragma once

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace six {

// The smallest rectangle holding both; an empty first one adds nothing.
inline SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0)
        return b;
    SDL_Rect r;
    SDL_UnionRect(&a, &b, &r);
    return r;
}

// Whether `inner` lies wholly within `outer`.
inline bool inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// A fraction from 0 to 1 (clamped) as a byte of colour or alpha.
inline Uint8 toByte(double unit) {
    return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0, 1.0) * 255));
}

} // namespace six
