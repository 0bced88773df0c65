// The page's raster worker program: the game's own SVG rasterizer in a Web Worker, off the page's
// thread (web/raster-worker.js hands it a file and a size and sends the pixels back).
#include <SDL_image.h>
#include <emscripten.h>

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
