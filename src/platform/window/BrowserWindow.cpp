// The game in the page: the browser calls the window's turn once per animation frame (events to
// table input, the logic frames that are due, a present when the drawing has changed), so the
// page stays responsive; run() hands the turns to the browser and returns.
#include "platform/window/GameWindow.h"

#include <emscripten.h>

namespace six {

namespace {

struct PageTurns {
    GameWindow& window;
    FrameSource& game;
    bool started = false; // a first frame has been presented
};

void pageTurn(void* arg) {
    auto& t = *static_cast<PageTurns*>(arg);
    t.window.turn(t.game);
    // (The window presents nothing before it can draw the whole table.)
    if (!t.started && t.window.lastTurn().presented) {
        t.started = true; // the page swaps its loading screen for the table now
        EM_ASM({
            if (Module.onGameStarted)
                Module.onGameStarted();
        });
    }
}

} // namespace

void GameWindow::run(FrameSource& game) {
    // The turns live as long as the page, as the window and the game do (the caller keeps them).
    auto* turns = new PageTurns{*this, game};
    emscripten_set_main_loop_arg(pageTurn, turns, 0, 0);
}

} // namespace six
