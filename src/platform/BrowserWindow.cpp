// The game in the page: runGameWindow of the browser build. The browser calls one turn per
// animation frame (events to table input, the logic steps that are due, one present), so the
// page stays responsive; everything a turn needs lives on the heap for as long as the page.
//
// It stands in for the window loop of the desktop until that loop is itself one turn per call;
// then this file only keeps the turn object alive and hands it to emscripten_set_main_loop_arg.
#include "core/Table.h"
#include "platform/DrawList.h"
#include "platform/FontSet.h"
#include "platform/FramePacer.h"
#include "platform/GameWindow.h"
#include "platform/MixerAudio.h"
#include "platform/Renderer.h"
#include "platform/SdlHandles.h"
#include "platform/SdlSession.h"
#include "runtime/Clock.h"
#include "runtime/Random.h"

#include <algorithm>
#include <emscripten.h>
#include <memory>
#include <nlohmann/json.hpp>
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

class BrowserGame {
public:
    explicit BrowserGame(const GameWindowSetup& setup)
        : session_(SDL_INIT_VIDEO | SDL_INIT_EVENTS), fonts_(FontSet::load(setup.assetsDir)),
          window_(SDL_CreateWindow("Six Squares", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   static_cast<int>(setup.layout.width),
                                   static_cast<int>(setup.layout.height),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)) {
        if (!window_)
            throw std::runtime_error(std::string("cannot make the canvas: ") + SDL_GetError());
        sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
        if (!sdlRenderer_)
            throw std::runtime_error(std::string("cannot draw on the canvas (no WebGL?): ") +
                                     SDL_GetError());
        renderer_.emplace(sdlRenderer_.get(), setup.images, setup.assetsDir, fonts_,
                          setup.layout.width, setup.layout.height);
        audio_ = MixerAudio::open();
        table_ = std::make_unique<Table>(Table::Services{
            setup.images, setup.layout, clock_, random_, sparkRandom_, *audio_, setup.dataDir});
        table_->start();
        last_ = SDL_GetPerformanceCounter();
    }

    const Table& table() const { return *table_; }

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
        for (int steps = pacer_.advance(elapsed); steps > 0; --steps) {
            table_->step();
            frame_.clear();
            table_->draw(frame_);
        }
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdlRenderer_.get(), &ow, &oh);
        if (ow > 0 && oh > 0) {
            renderer_->render(frame_, ow, oh);
            SDL_RenderPresent(sdlRenderer_.get());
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
        SDL_GetWindowSize(window_.get(), &ww, &wh);
        SDL_GetRendererOutputSize(sdlRenderer_.get(), &ow, &oh);
        if (ww <= 0 || wh <= 0)
            return std::nullopt;
        return renderer_->letterbox().toTable({(x + 0.5) * ow / ww, (y + 0.5) * oh / wh});
    }
    std::optional<Vec2> fromTouch(float nx, float ny) const {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdlRenderer_.get(), &ow, &oh);
        return renderer_->letterbox().toTable(
            {static_cast<double>(nx) * ow, static_cast<double>(ny) * oh});
    }

    void handle(const SDL_Event& ev) {
        World& world = table_->world();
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
        case SDL_KEYUP:
            if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)
                world.queueKeyRelease(Key::Enter);
            break;
        default:
            break;
        }
    }

    SdlSession session_;
    FontSet fonts_;
    WindowPtr window_;
    RendererPtr sdlRenderer_;
    std::optional<Renderer> renderer_;
    std::unique_ptr<Audio> audio_;
    RealClock clock_;
    Random random_{clock_};
    Random sparkRandom_{clock_};
    // The table goes before the audio and the renderer it uses.
    std::unique_ptr<Table> table_;
    FramePacer pacer_{1.0 / kFramesPerSecond, kMaxCatchUpFrames};
    DrawList frame_; // the last logic frame's drawing
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    Uint64 last_ = 0;
    bool shown_ = false; // a first frame has been presented
};

BrowserGame* theGame = nullptr;

} // namespace

// The page's tests read the table as a dump line: what the HUD shows, what the save holds.
extern "C" EMSCRIPTEN_KEEPALIVE const char* six_table_dump() {
    static std::string line;
    line = theGame ? theGame->table().dump().dump() : std::string("null");
    return line.c_str();
}

void runGameWindow(const GameWindowSetup& setup) {
    // A touch is handled as a touch: SDL makes no mouse clicks of it, nor touches of clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The page lives until the tab closes, and so does the game: it is never freed.
    auto* game = new BrowserGame(setup);
    theGame = game;
    // Does not return: the browser calls a turn at each animation frame from now on.
    emscripten_set_main_loop_arg([](void* g) { static_cast<BrowserGame*>(g)->turn(); }, game, 0, 1);
}

} // namespace six
