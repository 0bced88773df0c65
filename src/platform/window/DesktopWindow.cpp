// The game on the desktop: passes, and the waits between them, until the window is closed
// (the page's run is BrowserWindow.cpp).
#include "platform/window/GameWindow.h"

namespace six {

void GameWindow::run(FrameSource& game) {
    while (pass(game))
        waitForNextPass();
}

} // namespace six
