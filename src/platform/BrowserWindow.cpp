// The game in the page: the GameWindow of the browser build. The browser calls one turn per
// animation frame (events to table input, the logic steps that are due, one present), so the
// page stays responsive; run() hands the turns to the browser and returns.
//
// It stands in for the window loop of the desktop until that loop is itself one turn per call;
// then this file only keeps the turn alive and hands it to emscripten_set_main_loop_arg.
#include "platform/FontSet.h"
#include "platform/Fullscreen.h"
#include "platform/GameWindow.h"
#include "platform/MixerAudio.h"
#include "platform/Renderer.h"
#include "platform/SdlHandles.h"
#include "platform/SdlSession.h"
#include "runtime/DrawList.h"
#include "runtime/FramePacer.h"

#include <algorithm>
#include <emscripten.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace six {

namespace {

// After a stall (a hidden tab gets no animation frames), at most this many logic frames run
// back to back before the next present.
constexpr int kMaxCatchUpFrames = 4;
// Real time longer than this between two turns counts as a stall, not as frames owed.
constexpr double kMaxElapsedSeconds = 0.25;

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

namespace {

// One turn's state between animation frames.
class Turns {
public:
    Turns(SDL_Window* window, SDL_Renderer* sdlRenderer, Renderer& renderer, Fullscreen& fullscreen,
          FrameSource& game)
        : window_(window), sdlRenderer_(sdlRenderer), renderer_(renderer), fullscreen_(fullscreen),
          game_(game), last_(SDL_GetPerformanceCounter()) {}

    void turn() {
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            handle(ev);
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = std::min(static_cast<double>(now - last_) /
                                            static_cast<double>(SDL_GetPerformanceFrequency()),
                                        kMaxElapsedSeconds);
        last_ = now;
        // Draw handlers have effects on the table, so every logic frame is drawn exactly once.
        for (int steps = pacer_.advance(elapsed); steps > 0; --steps)
            game_.frame(frame_);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
        if (ow > 0 && oh > 0) {
            renderer_.render(frame_, ow, oh);
            SDL_RenderPresent(sdlRenderer_);
            if (!shown_) {
                shown_ = true; // the page swaps its loading screen for the table now
                EM_ASM({
                    if (Module.onGameStarted)
                        Module.onGameStarted();
                });
            }
        }
    }

private:
    // Window coordinates (mouse) or normalized ones (touch) to output pixels, then to the table.
    std::optional<Vec2> fromWindow(int x, int y) const {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
        if (ww <= 0 || wh <= 0)
            return std::nullopt;
        return renderer_.letterbox().toTable({(x + 0.5) * ow / ww, (y + 0.5) * oh / wh});
    }
    std::optional<Vec2> fromTouch(float nx, float ny) const {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
        return renderer_.letterbox().toTable(
            {static_cast<double>(nx) * ow, static_cast<double>(ny) * oh});
    }

    void handle(const SDL_Event& ev) {
        World& world = game_.world();
        switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button != SDL_BUTTON_LEFT || ev.button.which == SDL_TOUCH_MOUSEID)
                break;
            if (auto p = fromWindow(ev.button.x, ev.button.y))
                world.queuePointer({ev.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Press
                                                                   : PointerEvent::Type::Release,
                                    *p});
            break;
        case SDL_FINGERDOWN:
            // One pointer: the first finger down until it lifts; others are ignored.
            if (fingerDown_)
                break;
            fingerDown_ = true;
            finger_ = ev.tfinger.fingerId;
            if (auto p = fromTouch(ev.tfinger.x, ev.tfinger.y))
                world.queuePointer({PointerEvent::Type::Press, *p});
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || finger_ != ev.tfinger.fingerId)
                break;
            fingerDown_ = false;
            if (auto p = fromTouch(ev.tfinger.x, ev.tfinger.y))
                world.queuePointer({PointerEvent::Type::Release, *p});
            break;
        case SDL_KEYDOWN:
            fullscreen_.handleKey(ev.key);
            break;
        case SDL_KEYUP:
            if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)
                world.queueKeyRelease(Key::Enter);
            break;
        default:
            break;
        }
    }

    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    Renderer& renderer_;
    Fullscreen& fullscreen_;
    FrameSource& game_;
    FramePacer pacer_{1.0 / kFramesPerSecond, kMaxCatchUpFrames};
    DrawList frame_; // the last logic frame's drawing
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    Uint64 last_ = 0;
    bool shown_ = false; // a first frame has been presented
};

} // namespace

GameWindow::GameWindow(const GameWindowSetup& setup) : parts_(std::make_unique<Parts>()) {
    // A touch is handled as a touch: SDL makes no mouse clicks of it, nor touches of clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Parts& p = *parts_;
    p.session.emplace(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    p.fonts.emplace(FontSet::load(setup.assetsDir));
    // The page's CSS sizes the canvas to the screen; SDL follows it.
    p.window.reset(SDL_CreateWindow("Six Squares", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    static_cast<int>(setup.tableWidth),
                                    static_cast<int>(setup.tableHeight),
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!p.window)
        throw std::runtime_error(std::string("cannot make the canvas: ") + SDL_GetError());
    p.sdlRenderer.reset(SDL_CreateRenderer(p.window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!p.sdlRenderer)
        throw std::runtime_error(std::string("cannot draw on the canvas (no WebGL?): ") +
                                 SDL_GetError());
    p.fullscreen.emplace(p.window.get());
    p.fullscreen->set(setup.fullscreen);
    p.renderer.emplace(p.sdlRenderer.get(), setup.images, setup.assetsDir, *p.fonts,
                       setup.tableWidth, setup.tableHeight);
    p.audio = MixerAudio::open();
}

GameWindow::~GameWindow() = default;

Audio& GameWindow::audio() {
    return *parts_->audio;
}

void GameWindow::run(FrameSource& game) {
    // The turns live as long as the page, as the window and the game do (the caller keeps them).
    Parts& p = *parts_;
    auto* turns = new Turns(p.window.get(), p.sdlRenderer.get(), *p.renderer, *p.fullscreen, game);
    emscripten_set_main_loop_arg([](void* t) { static_cast<Turns*>(t)->turn(); }, turns, 0, 0);
}

} // namespace six
