// The game in a window: a resizable, high-DPI aware window with the table letterboxed into it,
// mouse and touch as one pointer, the Enter key, sound through the mixer, and the fixed 30 Hz
// logic loop with vsync'd presentation. Closing the window, SIGINT and SIGTERM end it.
#pragma once

#include "runtime/Audio.h"
#include "runtime/FrameSource.h"
#include "runtime/ImageManifest.h"

#include <filesystem>
#include <memory>

namespace six {

struct GameWindowSetup {
    const ImageManifest& images;
    double tableWidth = 0; // table pixels
    double tableHeight = 0;
    std::filesystem::path assetsDir;
    bool fullscreen = false;
};

class GameWindow {
public:
    // Opens the window, its renderer and the audio. Throws std::runtime_error with one clear
    // line when the window cannot open (no display) or an asset is missing or broken.
    explicit GameWindow(const GameWindowSetup& setup);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The mixer, or silence when no audio device opened.
    Audio& audio();
    // Plays the game's frames until the window is closed.
    void run(FrameSource& game);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace six
