// The windowed game loop: one pass at a time (events, the logic frames that are due, each drawn
// once, and at most one present between the last two of them), and the waiting between passes.
#include "platform/window/GameWindow.h"

#include "platform/audio/MixerAudio.h"
#include "platform/draw/FontSet.h"
#include "platform/draw/Renderer.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSession.h"
#include "platform/window/ControlEvents.h"
#include "platform/window/Fullscreen.h"
#include "platform/window/WindowInput.h"
#include "platform/window/WindowOpen.h"
#include "runtime/FrameBlend.h"
#include "runtime/FramePacer.h"
#include "runtime/PresentPacer.h"
#include "runtime/QuitRequest.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace six {

namespace {

// After a stall, at most this many logic frames run back to back before the next present.
constexpr int kMaxCatchUpFrames = 4;
// Real time longer than this between two passes counts as a stall, not as frames owed.
constexpr double kMaxElapsedSeconds = 0.25;
// The display's refresh when it does not say.
constexpr double kDefaultRefreshHz = 60;

double refreshPeriod(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / kDefaultRefreshHz;
}

bool presentsWaitForDisplay(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

void setRenderHints() {
    // A touch is handled as a touch: SDL makes no mouse clicks of it, nor touches of clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Draw calls are gathered and sent to the GPU together.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    chooseVideoDriver();
}

// The window's size in points as it will show the table: the whole display when it starts
// fullscreen.
void startingSize(SDL_Window* window, bool fullscreen, int& w, int& h) {
    SDL_GetWindowSize(window, &w, &h);
    SDL_Rect display{0, 0, 0, 0};
    const int index = SDL_GetWindowDisplayIndex(window);
    if (fullscreen && index >= 0 && SDL_GetDisplayBounds(index, &display) == 0 && display.w > 0 &&
        display.h > 0) {
        w = display.w;
        h = display.h;
    }
}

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

    // The loop's state from pass to pass.
    std::optional<WindowInput> input;
    FramePacer pacer{1.0 / kFramesPerSecond, kMaxCatchUpFrames};
    std::optional<PresentPacer> presents;
    FrameBlend frames;
    double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 start = SDL_GetPerformanceCounter();
    double last = -1;  // when the last pass began
    bool dirty = true; // the screen does not show the drawing as it stands
    bool shown = false;
    bool presentedOnce = false; // the table's first frame is on the screen
    bool running = true;
    PassRecord record;
    // Keys and game controllers of our own controls (the controllers once their subsystem is
    // up).
    std::optional<ControlEvents> controls;
    std::function<void(const ControlInput&)> onControl;

    double now() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
    }
    bool visible() const {
        return shown &&
               !(SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
    }
    void openRendering(const GameWindowSetup& setup, std::future<FontSet>& fonts);
    void runDueFrames(FrameSource& game, double now);
    void showFirstFrame();
    void present(double now);
    // Game controllers are welcome, not needed: without their subsystem the keys still play.
    // Their subsystem starts once the table's first frame is on the screen, as nothing but the
    // table can take their buttons.
    void openControllers() {
        if (controllersTried)
            return;
        controllersTried = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            controls->openPluggedIn();
    }
    bool controllersTried = false;
};

// The art is rasterized for the size the window will show the table at, in its pixels (more
// than its points on a high-density screen, a phone's among them), while the renderer is made.
void GameWindow::Parts::openRendering(const GameWindowSetup& setup, std::future<FontSet>& found) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window.get(), &ww, &wh);
    SDL_GetWindowSizeInPixels(window.get(), &pw, &ph);
    const double pixelsPerPoint = ww > 0 && pw > 0 ? static_cast<double>(pw) / ww : 1.0;
    startingSize(window.get(), setup.fullscreen, ww, wh);
    auto images = std::make_unique<ImageCache>(setup.images, setup.assetsDir / "images");
    // A start after the first loads the rasters the first one made.
    images->keepIn(openRasterStore());
    images->start(Letterbox::fit(setup.tableWidth, setup.tableHeight, ww * pixelsPerPoint,
                                 wh * pixelsPerPoint)
                      .scale);
    sdlRenderer = openRenderer(window.get());
    // Output pixels per window pixel (more than one on a high-density screen).
    int ow = 0, oh = 0, cw = 0, ch = 0;
    SDL_GetRendererOutputSize(sdlRenderer.get(), &ow, &oh);
    SDL_GetWindowSize(window.get(), &cw, &ch);
    const double density = cw > 0 ? static_cast<double>(ow) / cw : 1;
    fonts.emplace(found.get());
    renderer.emplace(sdlRenderer.get(), std::move(images), setup.images, *fonts, setup.tableWidth,
                     setup.tableHeight, static_cast<int>(std::lround(ww * density)),
                     static_cast<int>(std::lround(wh * density)));
}

GameWindow::GameWindow(const GameWindowSetup& setup) : parts_(std::make_unique<Parts>()) {
    setRenderHints();
    Parts& p = *parts_;
    try {
        p.session.emplace(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("cannot open a window (no display?): ") + e.what());
    }
    p.controls.emplace();
    // The fonts are looked up while the window and its renderer are made. (Not while SDL starts:
    // beside fontconfig's start, or anything else, SDL's own took a third longer.)
    std::future<FontSet> fonts = lookUpFonts(setup.assetsDir);
    p.window = openWindow(setup.tableWidth, setup.tableHeight);
    p.fullscreen.emplace(p.window.get());
    p.wantFullscreen = setup.fullscreen;
    p.openRendering(setup, fonts);
    p.audio = MixerAudio::open();
    p.input.emplace(p.window.get(), p.sdlRenderer.get(), p.renderer->letterbox(), *p.fullscreen);
    p.presents.emplace(refreshPeriod(p.window.get()), presentsWaitForDisplay(p.sdlRenderer.get()));
    // The first pass runs a logic frame at once: the window opens on the table.
    p.pacer.primeFrame();
}

// The game goes before the audio and the renderer it uses, so the window outlives it.
GameWindow::~GameWindow() = default;

Audio& GameWindow::audio() {
    return *parts_->audio;
}

void GameWindow::onControl(std::function<void(const ControlInput&)> handler) {
    parts_->onControl = std::move(handler);
}

SDL_Window* GameWindow::sdlWindow() const {
    return parts_->window.get();
}

void GameWindow::Parts::runDueFrames(FrameSource& game, double now) {
    const double elapsed = last < 0 ? 0 : std::min(now - last, kMaxElapsedSeconds);
    last = now;
    // Draw handlers have effects on the table, so every logic frame is drawn exactly once.
    for (int steps = pacer.advance(elapsed); steps > 0; --steps) {
        game.frame(frames.startFrame());
        frames.finishFrame();
        ++record.logicFrames;
        dirty = dirty || frames.changed();
    }
}

void GameWindow::Parts::showFirstFrame() {
    // Shown (and made fullscreen, which a window manager does only for a shown window) as its
    // first frame is drawn.
    SDL_ShowWindow(window.get());
    fullscreen->set(wantFullscreen);
    shown = true;
}

void GameWindow::Parts::present(double now) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(sdlRenderer.get(), &ow, &oh);
    if (ow <= 0 || oh <= 0)
        return;
    dirty = renderer->wantsPresent(ow, oh, now) || dirty;
    if (!dirty || (shown && !visible()) || !presents->due(now) || !renderer->ready(frames))
        return;
    const double t = pacer.fraction();
    renderer->present(frames, t, ow, oh, now);
    const double drawn = this->now();
    SDL_RenderPresent(sdlRenderer.get());
    presents->presented(now, drawn, this->now());
    // Motion goes on between two logic frames; without any, the picture stands as drawn.
    dirty = frames.moving();
    record.presented = true;
    presentedOnce = true;
    record.at = now;
    record.blend = t;
}

bool GameWindow::pass(FrameSource& game) {
    Parts& p = *parts_;
    p.record = {};
    SDL_Event ev;
    while (p.running && SDL_PollEvent(&ev)) {
        if (auto control = p.controls ? p.controls->handle(ev) : std::nullopt;
            control && p.onControl)
            p.onControl(*control);
        // SDL makes a window's surface anew when its size changes, whatever the size now.
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            p.renderer->redrawWhole();
        const WindowInput::Effect effect = p.input->handle(ev, game.world());
        p.running = effect != WindowInput::Effect::Close;
        p.dirty = p.dirty || effect == WindowInput::Effect::Redraw;
    }
    // A quit signal ends the window as closing it does.
    if (!p.running || quitRequested())
        return false;
    // The sound is made once the table's first frame is on the screen (on its worker, or where
    // there is none a few milliseconds a pass): not in the passes that wait for its images,
    // which the first frame would wait for, and not beside the largest of them in memory.
    if (p.presentedOnce) {
        p.audio->pump();
        p.openControllers();
    }
    const double now = p.now();
    p.runDueFrames(game, now);
    if (!p.shown)
        p.showFirstFrame();
    p.present(now);
    return true;
}

double GameWindow::untilNextPass() const {
    const Parts& p = *parts_;
    const double now = p.now();
    double wait = p.pacer.untilNextFrame();
    if (p.visible() || !p.shown) {
        if (p.dirty)
            wait = std::min(wait, p.presents->untilDue(now));
        wait = std::min(wait, p.renderer->untilWanted(now));
    }
    return std::max(0.0, wait);
}

void GameWindow::waitForNextPass() {
    const double wait = untilNextPass();
    // Whole milliseconds, rounded up so that the pass finds its work due; an event ends the
    // wait early.
    const int ms = static_cast<int>(std::ceil(wait * 1000));
    if (ms > 0)
        SDL_WaitEventTimeout(nullptr, ms);
}

const GameWindow::PassRecord& GameWindow::lastPass() const {
    return parts_->record;
}

const FrameBlend& GameWindow::frames() const {
    return parts_->frames;
}

} // namespace six
