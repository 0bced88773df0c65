// The page's canvas and its WebGL renderer; the page has no threads, so its fonts are looked up
// when they are first wanted.
#include "platform/window/WindowOpen.h"

#include <stdexcept>
#include <string>

namespace six {

void chooseVideoDriver() {}

// The page's files are in its memory: rasters kept there would only take room twice.
std::optional<RasterStore> openRasterStore() {
    return std::nullopt;
}

std::future<FontSet> lookUpFonts(const std::filesystem::path& assetsDir) {
    return std::async(std::launch::deferred, [dir = assetsDir] { return FontSet::load(dir); });
}

// The page's canvas: its CSS sizes it to the screen, and SDL follows. It is made for WebGL at
// once, as the renderer would otherwise make it again. The renderer draws in two dimensions and
// needs no depth buffer (web/loader.js makes the canvas's context without one too): one at
// device scale 3 would be 6 MB more of the GPU's memory. The window has no title: the page's
// own (web/a11y.js, in the page's language) stays as it is.
WindowPtr openWindow(double tableWidth, double tableHeight) {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    WindowPtr window(
        SDL_CreateWindow(nullptr, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         static_cast<int>(tableWidth), static_cast<int>(tableHeight),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL));
    if (!window)
        throw std::runtime_error(std::string("cannot make the canvas: ") + SDL_GetError());
    return window;
}

RendererPtr openRenderer(SDL_Window* window) {
    RendererPtr r(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    if (!r)
        throw std::runtime_error(std::string("cannot draw on the canvas (no WebGL?): ") +
                                 SDL_GetError());
    return r;
}

} // namespace six
