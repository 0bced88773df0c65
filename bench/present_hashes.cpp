// The window's presents of a seeded table on SDL's software renderer into an offscreen surface,
// one hash of the output's pixels per present: two builds that print the same lines present the
// same pictures (a change to the renderer that must not change a pixel is checked so).
//
//   present_hashes [presents] [resting chips] [flying chips] [width height] [exact | window |
//   opengl]
//                  (default: 600 presents of the bare table at 430 x 925)
//
// With `window`, the presents go into a hidden window's own surface (SDL's dummy video driver),
// as the game's window draws on the software renderer: what changed straight into the pixels the
// last present left, rather than into a kept picture copied out. With `opengl`, the presents are
// drawn by SDL's OpenGL renderer into a hidden window of that size, and its pixels read back
// before each is shown (it needs a display).
//
// With `exact`, each line also gives how many of the present's pixels differ from the same present
// drawn whole, from nothing, by a second renderer beside it, and by how much at most (a colour
// channel's levels); the last line the mean and the largest over all presents.
//
// Two presents per logic frame, a quarter and three quarters of the way from the frame before,
// as a display refreshing at twice the logic rate shows them; the flying chips set out again
// every 16 presents. The hashed presents follow a stretch in which every raster the table asks
// for came in, so that the pictures do not depend on the machine's speed. The last line is a hash
// of all the presents. The hashed presents' time, their median and sum, goes to the error stream.
#include "BenchTable.h"
#include "platform/draw/FontSet.h"
#include "platform/draw/Renderer.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSession.h"
#include "runtime/FrameBlend.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace six {
namespace {

// FNV-1a over the surface's rows (its pitch's padding left out); with `colourOnly`, each pixel's
// fourth byte left out too (a window's surface has no alpha, and that byte is never shown).
std::uint64_t hashOf(const SDL_Surface* s, bool colourOnly,
                     std::uint64_t h = 0xcbf29ce484222325ULL) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int i = 0; i < s->w * 4; ++i) {
            if (colourOnly && i % 4 == 3)
                continue;
            h ^= row[i];
            h *= 0x100000001b3ULL;
        }
    }
    return h;
}

// Presents before the hashed ones.
constexpr int kWarmUp = 400;

// The steady clock at a present: 120 presents a second, from a second before the first.
double seconds(int present) {
    return 1 + (present + kWarmUp) / 120.0;
}

// The pixels of two surfaces of one size that differ, and the largest difference of a channel.
std::pair<long, int> differences(const SDL_Surface* a, const SDL_Surface* b) {
    long n = 0;
    int most = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            if ((ra[x] & 0xFFFFFF) == (rb[x] & 0xFFFFFF))
                continue;
            ++n;
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) -
                                               static_cast<int>((rb[x] >> shift) & 0xFF)));
        }
    }
    return {n, most};
}

// Where the presents go: a surface of our own, a hidden window's own surface, or OpenGL.
enum class Target { Surface, Window, OpenGl };

int run(int presents, int resting, int flying, int w, int h, bool exact, Target target) {
    const bool inWindow = target == Target::Window, openGl = target == Target::OpenGl;
    if (inWindow)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SdlSession session{inWindow || openGl ? SDL_INIT_VIDEO : 0u};
    BenchTable t("present-hashes");
    WindowPtr window;
    SurfacePtr own;
    RendererPtr sdl;
    if (inWindow) {
        window.reset(SDL_CreateWindow("present-hashes", 0, 0, w, h, SDL_WINDOW_HIDDEN));
        if (window)
            sdl.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    } else if (openGl) {
        // (Its pixels are read back into a surface of our own.)
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        own.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        window.reset(
            SDL_CreateWindow("present-hashes", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
        if (window)
            sdl.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    } else {
        own.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl.reset(SDL_CreateSoftwareRenderer(own.get()));
    }
    if (!sdl) {
        std::fprintf(stderr, "present_hashes: %s\n", SDL_GetError());
        return 1;
    }
    const std::vector<BenchTable::Flying> fly = t.placeChips(resting, flying);
    const FontSet fonts = FontSet::load(SIX_ASSETS_DIR);
    Renderer renderer(sdl.get(), t.images, SIX_ASSETS_DIR, fonts, t.layout.width, t.layout.height,
                      w, h);
    // The presents drawn whole, on a renderer of their own.
    SurfacePtr exactSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr exactSdl(SDL_CreateSoftwareRenderer(exactSurface.get()));
    std::unique_ptr<Renderer> exactRenderer;
    if (exact)
        exactRenderer = std::make_unique<Renderer>(exactSdl.get(), t.images, SIX_ASSETS_DIR, fonts,
                                                   t.layout.width, t.layout.height, w, h);
    long differing = 0;
    int most = 0;
    FrameBlend frames;
    std::uint64_t all = 0xcbf29ce484222325ULL;
    std::vector<double> took; // each hashed present's seconds
    // First a stretch unhashed, until every raster the table asks for is in and the picture is
    // drawn with it whole.
    for (int p = -kWarmUp; p < presents; ++p) {
        if (p % 16 == 0)
            for (const BenchTable::Flying& f : fly)
                f.chip->setPos(f.start);
        if (p % 2 == 0) {
            t.game->frame(frames.startFrame());
            frames.finishFrame();
        }
        const auto started = std::chrono::steady_clock::now();
        renderer.present(frames, p % 2 == 0 ? 0.25 : 0.75, w, h, seconds(p));
        if (openGl && p >= 0)
            SDL_RenderReadPixels(sdl.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, own->pixels,
                                 own->pitch);
        if (inWindow || openGl)
            SDL_RenderPresent(sdl.get());
        else
            SDL_RenderFlush(sdl.get());
        if (p >= 0)
            took.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        if (exact) {
            exactRenderer->redrawWhole();
            exactRenderer->present(frames, p % 2 == 0 ? 0.25 : 0.75, w, h, seconds(p));
            SDL_RenderFlush(exactSdl.get());
        }
        // (Halfway the rasters in the making are waited for; what was drawn before they came has
        // moved on by the end.)
        while (p == -kWarmUp / 2 && !renderer.imageCache().settled()) {
            SDL_Delay(5);
            renderer.present(frames, 0.75, w, h, seconds(p));
        }
        while (p == -kWarmUp / 2 && exact && !exactRenderer->imageCache().settled()) {
            SDL_Delay(5);
            exactRenderer->present(frames, 0.75, w, h, seconds(p));
        }
        if (p < 0)
            continue;
        // (The window's surface asked for at each present, as its renderer does.)
        const SDL_Surface* surface = inWindow ? SDL_GetWindowSurface(window.get()) : own.get();
        const std::uint64_t one = hashOf(surface, inWindow);
        all = (all ^ one) * 0x100000001b3ULL;
        if (!exact) {
            std::printf("%d %016llx\n", p, static_cast<unsigned long long>(one));
            continue;
        }
        const auto [n, largest] = differences(surface, exactSurface.get());
        differing += n;
        most = std::max(most, largest);
        std::printf("%d %016llx %ld %d\n", p, static_cast<unsigned long long>(one), n, largest);
    }
    std::printf("all %016llx\n", static_cast<unsigned long long>(all));
    if (!took.empty()) {
        double sum = 0;
        for (double s : took)
            sum += s;
        std::nth_element(took.begin(), took.begin() + static_cast<std::ptrdiff_t>(took.size() / 2),
                         took.end());
        std::fprintf(stderr, "presents: median %.3f ms, all %.1f ms\n", 1e3 * took[took.size() / 2],
                     1e3 * sum);
    }
    if (exact)
        std::printf(
            "differing from the presents drawn whole: %.1f pixels a present, at most %d levels\n",
            static_cast<double>(differing) / std::max(1, presents), most);
    return 0;
}

} // namespace
} // namespace six

int main(int argc, char** argv) {
    try {
        const auto arg = [&](int i, int otherwise) {
            return argc > i ? std::stoi(argv[i]) : otherwise;
        };
        const std::string mode = argc > 6 ? argv[6] : "";
        const six::Target target = mode == "window"   ? six::Target::Window
                                   : mode == "opengl" ? six::Target::OpenGl
                                                      : six::Target::Surface;
        return six::run(arg(1, 600), arg(2, 0), arg(3, 0), arg(4, 430), arg(5, 925),
                        mode == "exact", target);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "present_hashes: %s\n", e.what());
        return 1;
    }
}
