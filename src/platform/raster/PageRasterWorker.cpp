// The page's raster worker program: the game's own SVG rasterizer in a Web Worker, off the page's
// thread (web/raster-worker.js hands it a file and a size, or a band of one, and sends the
// pixels back).
#include "platform/raster/SvgBands.h"

#include <SDL_image.h>
#include <emscripten.h>
#include <vector>

extern "C" {

// The file's `size` bytes drawn within width x height, its proportions kept, as straight RGBA
// (bytes in that order); nullptr when it will not rasterize (SDL_GetError says why).
EMSCRIPTEN_KEEPALIVE SDL_Surface* six_raster(const void* bytes, int size, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, size);
    if (!rw)
        return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    return surface;
}

// Band `band` of the `count` the file's raster at width x height is cut into, as the desktop's
// workers cut it (SvgBands): its rows at the whole raster's width, straight RGBA; the bands one
// after another are the whole raster. nullptr when the raster is not cut into `count` bands or
// the band will not rasterize.
EMSCRIPTEN_KEEPALIVE SDL_Surface* six_raster_band(const char* bytes, int size, int width,
                                                  int height, int count, int band) {
    const std::vector<char> file(bytes, bytes + size);
    const six::SvgBands cut = six::SvgBands::cut(file, width, height, count);
    if (count < 2 || cut.bands.size() != static_cast<size_t>(count) || band < 0 || band >= count) {
        SDL_SetError("not cut into %d bands", count);
        return nullptr;
    }
    const six::SvgBands::Band& b = cut.bands[static_cast<size_t>(band)];
    six::SurfacePtr raster = cut.rasterize(b);
    if (!raster)
        return nullptr;
    if (raster->format->format != SDL_PIXELFORMAT_RGBA32)
        raster.reset(SDL_ConvertSurfaceFormat(raster.get(), SDL_PIXELFORMAT_RGBA32, 0));
    SDL_Surface* rows =
        raster ? SDL_CreateRGBSurfaceWithFormat(0, cut.width, b.rows, 32, SDL_PIXELFORMAT_RGBA32)
               : nullptr;
    if (!rows)
        return nullptr;
    // The band's rows alone, as the desktop copies them into the whole raster.
    six::SvgBands::Band own;
    own.rows = b.rows;
    six::SvgBands::copyInto(rows, own, raster.get());
    return rows;
}

EMSCRIPTEN_KEEPALIVE int six_raster_width(const SDL_Surface* s) {
    return s->w;
}
EMSCRIPTEN_KEEPALIVE int six_raster_height(const SDL_Surface* s) {
    return s->h;
}
EMSCRIPTEN_KEEPALIVE int six_raster_pitch(const SDL_Surface* s) {
    return s->pitch;
}
EMSCRIPTEN_KEEPALIVE const void* six_raster_pixels(const SDL_Surface* s) {
    return s->pixels;
}
EMSCRIPTEN_KEEPALIVE void six_raster_free(SDL_Surface* s) {
    SDL_FreeSurface(s);
}
EMSCRIPTEN_KEEPALIVE const char* six_raster_error() {
    return SDL_GetError();
}

} // extern "C"
