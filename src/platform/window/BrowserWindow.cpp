// The game in the page: the browser runs the window's pass once per animation frame, so the
// page stays responsive; run() hands the passes to the browser and returns.
#include "platform/window/GameWindow.h"

#include <emscripten.h>

namespace six {

namespace {

struct PagePasses {
    GameWindow& window;
    FrameSource& game;
    bool started = false; // a first frame has been presented
};

void pagePass(void* arg) {
    auto& t = *static_cast<PagePasses*>(arg);
    t.window.pass(t.game);
    // (The window presents nothing before it can draw the whole table.)
    if (!t.started && t.window.lastPass().presented) {
        t.started = true; // the page swaps its loading screen for the table now
        EM_ASM({
            if (Module.onGameStarted)
                Module.onGameStarted();
        });
    }
}

} // namespace

void GameWindow::run(FrameSource& game) {
    // The passes live as long as the page, as the window and the game do (the caller keeps
    // them).
    auto* passes = new PagePasses{*this, game};
    emscripten_set_main_loop_arg(pagePass, passes, 0, 0);
}

} // namespace six
