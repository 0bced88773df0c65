// The page's SVG renderer, reached through the page's script.
#include "platform/PageArt.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <string>
#include <utility>

// An image's own width (which 0) or height (1), or 0 when the page has not decoded it.
EM_JS(int, six_page_art_size, (const char* path, int which),
      { return Module.sixArtSize ? Module.sixArtSize(UTF8ToString(path), which) : 0; });
// Draws it at `scale` into w x h pixels of straight RGBA, `pitch` bytes a row.
EM_JS(int, six_page_draw_art,
      (const char* path, int w, int h, double scale, void* pixels, int pitch),
      { return Module.sixDrawArt(UTF8ToString(path), w, h, scale, pixels, pitch) ? 1 : 0; });

namespace six {

SurfacePtr rasterizeInPage(const std::filesystem::path& file, int width, int height) {
    const std::string name = file.string();
    const int w0 = six_page_art_size(name.c_str(), 0);
    const int h0 = six_page_art_size(name.c_str(), 1);
    if (w0 <= 0 || h0 <= 0 || width <= 0 || height <= 0)
        return nullptr;
    // The same scale and size as SDL_image gives the game's own raster.
    const float scale = std::min(static_cast<float>(width) / static_cast<float>(w0),
                                 static_cast<float>(height) / static_cast<float>(h0));
    const auto w = static_cast<int>(std::ceil(static_cast<float>(w0) * scale));
    const auto h = static_cast<int>(std::ceil(static_cast<float>(h0) * scale));
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return nullptr;
    if (!six_page_draw_art(name.c_str(), w, h, static_cast<double>(scale), surface->pixels,
                           surface->pitch))
        return nullptr;
    return surface;
}

} // namespace six
