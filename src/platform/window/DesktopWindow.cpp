// The game on the desktop: passes, and the waits between them, until the window is closed
// (the page's run is BrowserWindow.cpp).
#include "platform/window/GameWindow.h"
#include "platform/window/WindowIcon.h"

namespace six {

void GameWindow::run(FrameSource& game) {
    bool iconSet = false;
    while (pass(game)) {
        // The icon is rasterized once the table's first frame is on the screen, not before it.
        if (!iconSet && lastPass().presented) {
            setWindowIcon(sdlWindow());
            iconSet = true;
        }
        waitForNextPass();
    }
}

} // namespace six
