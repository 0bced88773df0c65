// The windowed game loop: events to table input, fixed logic steps, one draw per step, and the
// last step's drawing presented at every display refresh.
#include "platform/GameWindow.h"

#include "platform/FontSet.h"
#include "platform/Fullscreen.h"
#include "platform/MixerAudio.h"
#include "platform/Renderer.h"
#include "platform/SdlHandles.h"
#include "platform/SdlSession.h"
#include "platform/WindowFit.h"
#include "platform/WindowIcon.h"
#include "runtime/DrawList.h"
#include "runtime/FramePacer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace six {

namespace {

// After a stall, at most this many logic frames run back to back before the next present.
constexpr int kMaxCatchUpFrames = 4;
// Real time longer than this between two loop turns counts as a stall, not as frames owed.
constexpr double kMaxElapsedSeconds = 0.25;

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

RendererPtr openRenderer(SDL_Window* window) {
    RendererPtr r(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!r)
        r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC));
    if (!r)
        r.reset(SDL_CreateRenderer(window, -1, 0));
    if (!r)
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    return r;
}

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
    std::unique_ptr<Audio> audio;
    std::optional<Fullscreen> fullscreen;
};

GameWindow::GameWindow(const GameWindowSetup& setup) : parts_(std::make_unique<Parts>()) {
    // A touch is handled as a touch: SDL makes no mouse clicks of it, nor touches of clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Only real displays: without one SDL would fall back to drawing nowhere. (An explicit
    // SDL_VIDEODRIVER still has the last word.)
    if (!SDL_getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER,
                    SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
    Parts& p = *parts_;
    try {
        p.session.emplace(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("cannot open a window (no display?): ") + e.what());
    }
    p.fonts.emplace(FontSet::load(setup.assetsDir));
    p.window = openWindow(setup.tableWidth, setup.tableHeight);
    p.sdlRenderer = openRenderer(p.window.get());
    SDL_ShowWindow(p.window.get());
    p.fullscreen.emplace(p.window.get());
    p.fullscreen->set(setup.fullscreen);
    p.renderer.emplace(p.sdlRenderer.get(), setup.images, setup.assetsDir, *p.fonts,
                       setup.tableWidth, setup.tableHeight);
    p.audio = MixerAudio::open();
}

// The game goes before the audio and the renderer it uses, so the window outlives it.
GameWindow::~GameWindow() = default;

Audio& GameWindow::audio() {
    return *parts_->audio;
}

void GameWindow::run(FrameSource& game) {
    SDL_Window* const window = parts_->window.get();
    SDL_Renderer* const sdlRenderer = parts_->sdlRenderer.get();
    Renderer& renderer = *parts_->renderer;
    Fullscreen& fullscreen = *parts_->fullscreen;
    PointerMap pointer(window, sdlRenderer, renderer.letterbox());
    FramePacer pacer(1.0 / kFramesPerSecond, kMaxCatchUpFrames);
    DrawList frame; // the last logic frame's drawing
    bool fingerDown = false;
    SDL_FingerID finger = 0;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    while (running) {
        const Uint64 turnStart = SDL_GetPerformanceCounter();
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            World& world = game.world();
            switch (ev.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID)
                    break;
                if (auto p = pointer.fromWindow(ev.button.x, ev.button.y))
                    world.queuePointer({ev.type == SDL_MOUSEBUTTONDOWN
                                            ? PointerEvent::Type::Press
                                            : PointerEvent::Type::Release,
                                        *p});
                break;
            case SDL_FINGERDOWN:
                // One pointer: the first finger down until it lifts; others are ignored.
                if (fingerDown)
                    break;
                fingerDown = true;
                finger = ev.tfinger.fingerId;
                if (auto p = pointer.fromTouch(ev.tfinger.x, ev.tfinger.y))
                    world.queuePointer({PointerEvent::Type::Press, *p});
                break;
            case SDL_FINGERUP:
                if (!fingerDown || finger != ev.tfinger.fingerId)
                    break;
                fingerDown = false;
                if (auto p = pointer.fromTouch(ev.tfinger.x, ev.tfinger.y))
                    world.queuePointer({PointerEvent::Type::Release, *p});
                break;
            case SDL_KEYDOWN:
                fullscreen.handleKey(ev.key);
                break;
            case SDL_KEYUP:
                if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)
                    world.queueKeyRelease(Key::Enter);
                break;
            default:
                break;
            }
        }
        if (!running)
            break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed =
            std::min(static_cast<double>(now - last) / ticksPerSecond, kMaxElapsedSeconds);
        last = now;
        // Draw handlers have effects on the table, so every logic frame is drawn exactly once.
        for (int steps = pacer.advance(elapsed); steps > 0; --steps)
            game.frame(frame);

        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdlRenderer, &ow, &oh);
        if (ow > 0 && oh > 0 && !(SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)) {
            renderer.render(frame, ow, oh);
            SDL_RenderPresent(sdlRenderer);
        }
        // Where presenting does not wait for the display (no vsync, a hidden window), wait for
        // the next logic frame instead of spinning.
        const double turn =
            static_cast<double>(SDL_GetPerformanceCounter() - turnStart) / ticksPerSecond;
        if (turn < 0.002)
            SDL_Delay(static_cast<Uint32>(std::clamp(pacer.untilNextFrame() * 1000, 1.0, 33.0)));
    }
}

} // namespace six
