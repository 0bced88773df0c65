// Offscreen rendering into a surface with SDL's software renderer.
#include "platform/draw/Screenshot.h"

#include "platform/draw/FontSet.h"
#include "platform/draw/Renderer.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSession.h"

#include <SDL_image.h>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace six {

// Draws lists into an offscreen surface with SDL's software renderer and saves it as a PNG. The
// constructor builds the surface, the renderer on it, the fonts and the painter once, each needed
// by a later one; write() then draws and saves one list per call. Members are destroyed in reverse
// order, so the painter goes before what it was given and the session goes last: keep their order.
struct Screenshot::Impl {
    SdlSession session{0};
    SurfacePtr surface;
    RendererPtr renderer;
    FontSet fonts;
    std::optional<Renderer> painter;
};

Screenshot::Screenshot(const ImageManifest& images, const std::filesystem::path& assetsDir,
                       double tableW, double tableH, int scale)
    : impl_(std::make_unique<Impl>()) {
    const int w = static_cast<int>(std::lround(tableW * scale));
    const int h = static_cast<int>(std::lround(tableH * scale));
    // SDL reads this hint as a texture is created, so it is set before any are.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl_->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!impl_->surface)
        throw std::runtime_error(std::string("cannot make the screenshot surface: ") +
                                 SDL_GetError());
    impl_->renderer.reset(SDL_CreateSoftwareRenderer(impl_->surface.get()));
    if (!impl_->renderer)
        throw std::runtime_error(std::string("cannot make the screenshot renderer: ") +
                                 SDL_GetError());
    impl_->fonts = FontSet::load(assetsDir);
    impl_->painter.emplace(impl_->renderer.get(), images, assetsDir, impl_->fonts, tableW, tableH,
                           w, h);
}

Screenshot::~Screenshot() = default;

void Screenshot::write(const DrawList& list, const std::filesystem::path& png) {
    impl_->painter->render(list, impl_->surface->w, impl_->surface->h);
    // SDL may hold draw calls back in a batch; they must reach the surface before it is saved.
    SDL_RenderFlush(impl_->renderer.get());
    SDL_RWops* out = SDL_RWFromFile(png.string().c_str(), "wb");
    if (!out)
        throw std::runtime_error("cannot write the screenshot " + png.string() + ": " +
                                 SDL_GetError());
    // The 0 leaves the stream open, so that closing it can be checked separately.
    const bool saved = IMG_SavePNG_RW(impl_->surface.get(), out, 0) == 0;
    // The last bytes reach the file only as it closes: a full disk shows there.
    const bool closed = SDL_RWclose(out) == 0;
    if (!saved || !closed)
        throw std::runtime_error("cannot write the screenshot " + png.string() + ": " +
                                 (saved ? SDL_GetError() : IMG_GetError()));
}

} // namespace six
