// Rectangle helpers the renderer and its layers share.
#pragma once

#include <SDL.h>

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

} // namespace six
