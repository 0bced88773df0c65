// The windowed game loop: one turn at a time (events to table input, the logic frames that are
// due, each drawn once, and at most one present between the last two of them), and the waiting
// between turns.
#include "platform/GameWindow.h"

#include "platform/FontSet.h"
#include "platform/Fullscreen.h"
#include "platform/MixerAudio.h"
#include "platform/Renderer.h"
#include "platform/SdlHandles.h"
#include "platform/SdlSession.h"
#include "platform/WindowFit.h"
#include "platform/WindowIcon.h"
#include "runtime/FrameBlend.h"
#include "runtime/FramePacer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace six {

namespace {

// After a stall, at most this many logic frames run back to back before the next present.
constexpr int kMaxCatchUpFrames = 4;
// Real time longer than this between two loop turns counts as a stall, not as frames owed.
constexpr double kMaxElapsedSeconds = 0.25;
// The display's refresh when it does not say.
constexpr double kDefaultRefreshHz = 60;
// With vsync the present waits for the display; aiming this much early keeps the loop in step
// with it instead of drifting a refresh behind.
constexpr double kVsyncLeadSeconds = 0.001;

double refreshPeriod(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / kDefaultRefreshHz;
}

#ifdef __EMSCRIPTEN__
// The page's canvas: its CSS sizes it to the screen, and SDL follows. It is made for WebGL at
// once, as the renderer would otherwise make it again.
WindowPtr openWindow(double tableWidth, double tableHeight) {
    WindowPtr window(
        SDL_CreateWindow("Six Squares", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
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
#else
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
    setWindowIcon(window.get());
    return window;
}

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

RendererPtr openRenderer(SDL_Window* window) {
    // Unless a renderer was asked for by name.
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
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
#endif

// Window coordinates (mouse) or normalized ones (touch) to output pixels, then to the table.
class PointerMap {
public:
    PointerMap(SDL_Window* w, SDL_Renderer* r, const Letterbox& box)
        : window_(w), renderer_(r), box_(box) {}
    std::optional<Vec2> fromWindow(int x, int y) const {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        if (ww <= 0 || wh <= 0)
            return std::nullopt;
        return box_.toTable({(x + 0.5) * ow / ww, (y + 0.5) * oh / wh});
    }
    std::optional<Vec2> fromTouch(float nx, float ny) const {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        return box_.toTable({static_cast<double>(nx) * ow, static_cast<double>(ny) * oh});
    }

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    const Letterbox& box_;
};

} // namespace

struct GameWindow::Parts {
    std::optional<SdlSession> session;
    std::optional<FontSet> fonts; // the renderer opens its fonts from here as it needs them
    WindowPtr window;
    RendererPtr sdlRenderer;
    std::optional<Renderer> renderer;
    std::unique_ptr<MixerAudio> audio;
    std::optional<Fullscreen> fullscreen;
    bool wantFullscreen = false; // once the window is shown

    // The loop's state from turn to turn.
    std::optional<PointerMap> pointer;
    FramePacer pacer{1.0 / kFramesPerSecond, kMaxCatchUpFrames};
    FrameBlend frames;
    bool fingerDown = false;
    SDL_FingerID finger = 0;
    double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 start = SDL_GetPerformanceCounter();
    double last = -1; // when the last turn began
    double period = 1.0 / kDefaultRefreshHz;
    double presentLead = 0; // how much before a whole period the next present may start
    double nextPresent = 0; // no present before this
    double drawing = 0;     // how long drawing a present takes, as seen lately
    double presenting = 0;  // how long handing it to the display takes (vsync waits in it)
    double late = 0;        // how late the turns that present begin
    bool dirty = true;      // the screen does not show the drawing as it stands
    bool shown = false;
    bool running = true;
    TurnRecord record;

    double now() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
    }
    bool visible() const {
        return shown &&
               !(SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
    }
    void handle(const SDL_Event& ev, World& world);
};

GameWindow::GameWindow(const GameWindowSetup& setup) : parts_(std::make_unique<Parts>()) {
    // A touch is handled as a touch: SDL makes no mouse clicks of it, nor touches of clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Draw calls are gathered and sent to the GPU together.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
    // Only real displays: without one SDL would fall back to drawing nowhere. (An explicit
    // SDL_VIDEODRIVER still has the last word.) Windows has one driver, its own.
    if (!SDL_getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER,
                    SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
#endif
    Parts& p = *parts_;
    try {
        p.session.emplace(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("cannot open a window (no display?): ") + e.what());
    }
    // The fonts are looked up while the window is made (where there are threads).
    const auto lookUp = [dir = setup.assetsDir] { return FontSet::load(dir); };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    std::future<FontSet> fonts = std::async(std::launch::deferred, lookUp);
#else
    std::future<FontSet> fonts;
    try {
        fonts = std::async(std::launch::async, lookUp);
    } catch (const std::system_error&) {
        fonts = std::async(std::launch::deferred, lookUp);
    }
#endif
    p.window = openWindow(setup.tableWidth, setup.tableHeight);
    p.fullscreen.emplace(p.window.get());
    p.wantFullscreen = setup.fullscreen;
    // The art is rasterized for the size the window will show the table at (the whole display
    // when it starts fullscreen), in its pixels (more than its points on a high-density screen,
    // a phone's among them), while the renderer is made.
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(p.window.get(), &ww, &wh);
    SDL_GetWindowSizeInPixels(p.window.get(), &pw, &ph);
    const double pixelsPerPoint = ww > 0 && pw > 0 ? static_cast<double>(pw) / ww : 1.0;
    SDL_Rect display{0, 0, 0, 0};
    const int index = SDL_GetWindowDisplayIndex(p.window.get());
    if (setup.fullscreen && index >= 0 && SDL_GetDisplayBounds(index, &display) == 0 &&
        display.w > 0 && display.h > 0) {
        ww = display.w;
        wh = display.h;
    }
    auto images = std::make_unique<ImageCache>(setup.images, setup.assetsDir / "images");
    images->start(Letterbox::fit(setup.tableWidth, setup.tableHeight, ww * pixelsPerPoint,
                                 wh * pixelsPerPoint)
                      .scale);
    p.sdlRenderer = openRenderer(p.window.get());
    // Output pixels per window pixel (more than one on a high-density screen).
    int ow = 0, oh = 0, cw = 0, ch = 0;
    SDL_GetRendererOutputSize(p.sdlRenderer.get(), &ow, &oh);
    SDL_GetWindowSize(p.window.get(), &cw, &ch);
    const double density = cw > 0 ? static_cast<double>(ow) / cw : 1;
    p.fonts.emplace(fonts.get());
    p.renderer.emplace(p.sdlRenderer.get(), std::move(images), setup.images, *p.fonts,
                       setup.tableWidth, setup.tableHeight,
                       static_cast<int>(std::lround(ww * density)),
                       static_cast<int>(std::lround(wh * density)));
    p.audio = MixerAudio::open();
    p.pointer.emplace(p.window.get(), p.sdlRenderer.get(), p.renderer->letterbox());
    p.period = refreshPeriod(p.window.get());
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(p.sdlRenderer.get(), &info) == 0 &&
        (info.flags & SDL_RENDERER_PRESENTVSYNC))
        p.presentLead = kVsyncLeadSeconds;
    // The first turn runs a logic frame at once: the window opens on the table.
    p.pacer.primeFrame();
}

// The game goes before the audio and the renderer it uses, so the window outlives it.
GameWindow::~GameWindow() = default;

Audio& GameWindow::audio() {
    return *parts_->audio;
}

SDL_Window* GameWindow::sdlWindow() const {
    return parts_->window.get();
}

void GameWindow::Parts::handle(const SDL_Event& ev, World& world) {
    switch (ev.type) {
    case SDL_QUIT:
        running = false;
        break;
    case SDL_WINDOWEVENT:
        // Whatever happened to the window, what it shows is drawn anew.
        dirty = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID)
            break;
        if (auto at = pointer->fromWindow(ev.button.x, ev.button.y))
            world.queuePointer({ev.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Press
                                                               : PointerEvent::Type::Release,
                                *at});
        break;
    case SDL_FINGERDOWN:
        // One pointer: the first finger down until it lifts; others are ignored.
        if (fingerDown)
            break;
        fingerDown = true;
        finger = ev.tfinger.fingerId;
        if (auto at = pointer->fromTouch(ev.tfinger.x, ev.tfinger.y))
            world.queuePointer({PointerEvent::Type::Press, *at});
        break;
    case SDL_FINGERUP:
        if (!fingerDown || finger != ev.tfinger.fingerId)
            break;
        fingerDown = false;
        if (auto at = pointer->fromTouch(ev.tfinger.x, ev.tfinger.y))
            world.queuePointer({PointerEvent::Type::Release, *at});
        break;
    case SDL_KEYDOWN:
        fullscreen->handleKey(ev.key);
        break;
    case SDL_KEYUP:
        if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)
            world.queueKeyRelease(Key::Enter);
        break;
    default:
        break;
    }
}

bool GameWindow::turn(FrameSource& game) {
    Parts& p = *parts_;
    p.record = {};
    SDL_Event ev;
    while (p.running && SDL_PollEvent(&ev))
        p.handle(ev, game.world());
    if (!p.running)
        return false;
    // Where sound is not made on a thread of its own, it is made a few milliseconds a turn once
    // the table is showing.
    if (p.shown)
        p.audio->pump();

    const double now = p.now();
    const double elapsed = p.last < 0 ? 0 : std::min(now - p.last, kMaxElapsedSeconds);
    p.last = now;
    // Draw handlers have effects on the table, so every logic frame is drawn exactly once.
    for (int steps = p.pacer.advance(elapsed); steps > 0; --steps) {
        game.frame(p.frames.startFrame());
        p.frames.finishFrame();
        ++p.record.logicFrames;
        p.dirty = p.dirty || p.frames.changed();
    }

    const bool first = !p.shown;
    if (first) {
        // Shown (and made fullscreen, which a window manager does only for a shown window) as
        // its first frame is drawn.
        SDL_ShowWindow(p.window.get());
        p.fullscreen->set(p.wantFullscreen);
        p.shown = true;
    }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(p.sdlRenderer.get(), &ow, &oh);
    if (ow <= 0 || oh <= 0)
        return true;
    Renderer& renderer = *p.renderer;
    p.dirty = renderer.wantsPresent(ow, oh, now) || p.dirty;
    if (!p.dirty || (p.shown && !p.visible()) || now < p.nextPresent || !renderer.ready())
        return true;
    const double t = p.pacer.fraction();
    renderer.present(p.frames, t, ow, oh, now);
    // Waits end on whole milliseconds and a little late: the next present is aimed early by
    // as much as this one began late.
    p.late += (std::clamp(now - p.nextPresent, 0.0, p.period / 4) - p.late) * 0.1;
    const double drawn = p.now();
    SDL_RenderPresent(p.sdlRenderer.get());
    const double done = p.now();
    p.drawing += (drawn - now - p.drawing) * 0.1;
    p.presenting += (done - drawn - p.presenting) * 0.1;
    if (p.presentLead > 0 && p.presenting > p.period / 3) {
        // The present waits for the display itself: the next may begin once it is done, but not
        // sooner than most of a refresh after this one began. (A renderer with vsync in name
        // only, as Direct3D 11 under Wine, returns at once after a slow first present or now and
        // then; with true vsync the floor lies before the present's own end.)
        p.nextPresent = std::max(done, now + p.period * 0.75 - p.presentLead);
    } else {
        // Presents reach the screen a refresh apart: the next one is begun early by about as
        // long as drawing and handing over take lately, so that it is done a refresh after
        // this one.
        // Never begun sooner than a refresh after this one began, so never more often.
        p.nextPresent =
            std::max(now + p.period,
                     done + p.period - std::min(p.drawing + p.presenting, p.period / 2)) -
            p.presentLead - p.late;
    }
    // Motion goes on between two logic frames; without any, the picture stands as drawn.
    p.dirty = p.frames.moving();
    p.record.presented = true;
    p.record.at = now;
    p.record.blend = t;
    return true;
}

double GameWindow::untilNextTurn() const {
    const Parts& p = *parts_;
    const double now = p.now();
    double wait = p.pacer.untilNextFrame();
    if (p.visible() || !p.shown) {
        if (p.dirty)
            wait = std::min(wait, p.nextPresent - now);
        wait = std::min(wait, p.renderer->untilWanted(now));
    }
    return std::max(0.0, wait);
}

void GameWindow::waitForNextTurn() {
    const double wait = untilNextTurn();
    // Whole milliseconds, rounded up so that the turn finds its work due; an event ends the
    // wait early.
    const int ms = static_cast<int>(std::ceil(wait * 1000));
    if (ms > 0)
        SDL_WaitEventTimeout(nullptr, ms);
}

const GameWindow::TurnRecord& GameWindow::lastTurn() const {
    return parts_->record;
}

const FrameBlend& GameWindow::frames() const {
    return parts_->frames;
}

#ifndef __EMSCRIPTEN__
// (The page's run hands the turns to the browser: BrowserWindow.cpp.)
void GameWindow::run(FrameSource& game) {
    while (turn(game))
        waitForNextTurn();
}
#endif

} // namespace six
