// The game in a window: a resizable, high-DPI aware window with the table letterboxed into it,
// mouse and touch as one pointer, the Enter key, sound through the mixer, and the fixed 30 Hz
// logic loop with vsync'd presentation. Closing the window, SIGINT and SIGTERM end it.
#pragma once

#include "core/Layout.h"
#include "runtime/ImageManifest.h"

#include <filesystem>

namespace six {

struct GameWindowSetup {
    const ImageManifest& images;
    const Layout& layout;
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;
    bool fullscreen = false;
};

// Plays until the window is closed. Throws std::runtime_error with one clear line when the
// window cannot open (no display) or an asset is missing or broken.
void runGameWindow(const GameWindowSetup& setup);

} // namespace six
