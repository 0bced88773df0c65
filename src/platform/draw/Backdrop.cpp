// The bars beside (or above and below) the table: its outermost strip stretched out to the
// window's edges and darkened.
#include "platform/draw/Backdrop.h"

#include "platform/draw/Rects.h"

#include <algorithm>
#include <cmath>

namespace six {

namespace {

// How bright the backdrop in the bars is next to the table itself.
constexpr double kBackdropBrightness = 0.5;
// The width of the table's outermost strip (its frame) that the backdrop stretches, table pixels.
constexpr double kBackdropStrip = 2;

} // namespace

void drawBackdrop(SDL_Renderer* renderer, SDL_Texture* table, const Letterbox& box, int outputW,
                  int outputH) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int tw = 0, th = 0;
    if (!table || SDL_QueryTexture(table, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0)
        return;
    const int left = static_cast<int>(std::lround(box.offsetX));
    const int top = static_cast<int>(std::lround(box.offsetY));
    const int right = static_cast<int>(std::lround(box.offsetX + box.tableW * box.scale));
    const int bottom = static_cast<int>(std::lround(box.offsetY + box.tableH * box.scale));
    const int stripW = std::max(1, static_cast<int>(std::lround(tw * kBackdropStrip / box.tableW)));
    const int stripH = std::max(1, static_cast<int>(std::lround(th * kBackdropStrip / box.tableH)));
    const Uint8 k = toByte(kBackdropBrightness);
    SDL_SetTextureColorMod(table, k, k, k);
    SDL_SetTextureAlphaMod(table, 255);
    SDL_SetTextureBlendMode(table, SDL_BLENDMODE_NONE);
    struct Bar {
        SDL_Rect src, dst;
    };
    const Bar bars[] = {
        {{0, 0, stripW, th}, {0, 0, left, outputH}},
        {{tw - stripW, 0, stripW, th}, {right, 0, outputW - right, outputH}},
        {{0, 0, tw, stripH}, {0, 0, outputW, top}},
        {{0, th - stripH, tw, stripH}, {0, bottom, outputW, outputH - bottom}},
    };
    for (const Bar& bar : bars)
        if (bar.dst.w > 0 && bar.dst.h > 0)
            SDL_RenderCopy(renderer, table, &bar.src, &bar.dst);
}

} // namespace six
