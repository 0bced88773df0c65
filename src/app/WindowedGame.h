// The window and the game, made together and kept on the heap: the game plays through the
// window's audio, so it goes first.
#pragma once

#include "common/Layout.h"
#include "platform/window/GameWindow.h"
#include "runtime/ImageManifest.h"
#include "table/Game.h"

#include <filesystem>
#include <optional>

namespace six {

struct WindowedGame {
    ImageManifest images;
    Layout layout;
    GameWindow window;
    Game game; // after the window: it plays through the window's audio

    WindowedGame(const ImageManifest& i, const Layout& l, const std::filesystem::path& assetsDir,
                 const std::filesystem::path& dataDir, bool fullscreen)
        : images(i), layout(l),
          window({images, layout.width, layout.height, assetsDir, fullscreen}),
          game({images, layout, dataDir, nullptr, std::nullopt, &window.audio()}) {}
};

} // namespace six
