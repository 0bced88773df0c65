// The desktop's window: sized to the usable display (its icon comes after the first frame, in
// DesktopWindow.cpp), a renderer that draws on the GPU, or in software where OpenGL itself
// would run on the CPU, and the fonts the last start found.
#include "platform/window/KeptFontFiles.h"
#include "platform/window/WindowFit.h"
#include "platform/window/WindowOpen.h"
#include "system/UserFolders.h"

#include <filesystem>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace six {

namespace {

// Whether the renderer's OpenGL runs on the CPU (Mesa's llvmpipe and its kin), where SDL's own
// software renderer draws the same table for a fraction of the work.
bool onCpuOpenGl(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 ||
        std::string_view(info.name).find("opengl") == std::string_view::npos)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name)
        return false;
    const std::string_view n(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (n.find(cpu) != std::string_view::npos)
            return true;
    return false;
}

RendererPtr softwareRenderer(SDL_Window* window) {
    // Straight into the window's own pixels, not through OpenGL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) == "software")
            return RendererPtr(SDL_CreateRenderer(window, i, 0));
    }
    return nullptr;
}

// Whether the machine has no GPU to render with (no render node): its OpenGL is then Mesa's CPU
// rasterizer for certain, and making an OpenGL context only to find that out costs a tenth of
// a second at start.
bool noGpu() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD"))
            return false;
    return true;
#else
    return false;
#endif
}

} // namespace

std::optional<RasterStore> openRasterStore() {
    return RasterStore::openUsers();
}

std::future<FontSet> lookUpFonts(const std::filesystem::path& assetsDir) {
    // A start after the first takes the files the last one found, when they are there as they
    // were; the first looks them up with fontconfig and notes them.
    std::string why;
    const std::optional<std::filesystem::path> folder = sys::userCacheFolder(why);
    const std::optional<std::filesystem::path> note =
        folder ? std::optional(*folder / "font-files") : std::nullopt;
    // The note is a shortcut: whatever goes wrong with it (a name the system cannot spell), the
    // fonts are looked up, and a broken font list is told by the lookup.
    try {
        if (note)
            if (std::optional<FontSet> kept = keptFonts(assetsDir, *note)) {
                std::promise<FontSet> found;
                found.set_value(std::move(*kept));
                return found.get_future();
            }
    } catch (const std::exception&) {
    }
    const auto lookUp = [dir = assetsDir, note] {
        FontSet fonts = FontSet::load(dir);
        try {
            if (note) {
                std::error_code ec;
                std::filesystem::create_directories(note->parent_path(), ec);
                keepFonts(fonts, *note); // where it cannot be written, looked up again next time
            }
        } catch (const std::exception&) {
        }
        return fonts;
    };
    try {
        return std::async(std::launch::async, lookUp);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, lookUp);
    }
}

WindowPtr openWindow(double tableWidth, double tableHeight) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        usable = {0, 0, 0, 0};
    const WindowSize size = fittedWindowSize(tableWidth, tableHeight, usable.w, usable.h);
    // Opened hidden and shown once the renderer is made: a renderer may remake the window to
    // suit itself, which would otherwise flash a window open, shut and open again.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    WindowPtr window(SDL_CreateWindow("Six Squares", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      size.w, size.h, flags));
    if (!window)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    const WindowSize least = minimumWindowSize(tableWidth, tableHeight);
    SDL_SetWindowMinimumSize(window.get(), least.w, least.h);
    return window;
}

RendererPtr openRenderer(SDL_Window* window) {
    // Unless a renderer was asked for by name. SDL's software renderer asked for is the one
    // that draws straight into the window, with no OpenGL loaded to show its pixels.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool chosen = asked != nullptr;
    if (chosen && SDL_strcasecmp(asked, "software") == 0)
        if (RendererPtr r = softwareRenderer(window))
            return r;
    if (!chosen && noGpu())
        if (RendererPtr r = softwareRenderer(window))
            return r;
    RendererPtr r(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (r && !chosen && onCpuOpenGl(r.get())) {
        r.reset();
        r = softwareRenderer(window);
    }
    if (!r)
        r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC));
    if (!r)
        r.reset(SDL_CreateRenderer(window, -1, 0));
    if (!r)
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    return r;
}

} // namespace six
