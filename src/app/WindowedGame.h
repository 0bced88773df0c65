// The window and the game, made together and kept on the heap: the game plays through the
// window's audio, so it goes first; our own controls take the window's keys and controllers.
#pragma once

#include "common/Layout.h"
#include "platform/window/GameWindow.h"
#include "runtime/ImageManifest.h"
#include "table/Controls.h"
#include "table/Game.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace six {

struct WindowedGame {
    ImageManifest images;
    Layout layout;
    GameWindow window;
    Game game; // after the window: it plays through the window's audio
    Controls controls;

    // The words are in `lang` when it is given, else in the card's choice, else in the locale's.
    WindowedGame(const ImageManifest& i, const Layout& l, const std::filesystem::path& assetsDir,
                 const std::filesystem::path& dataDir, bool fullscreen, std::optional<Lang> lang)
        : images(i), layout(l),
          window({images, layout.width, layout.height, assetsDir, fullscreen}),
          game({images, layout, dataDir, nullptr, std::nullopt, &window.audio(), nullptr, lang,
                langFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                    std::getenv("LANG"))}),
          controls(game.world()) {
        window.onControl([this](const ControlInput& in) { (void)controls.input(in); });
    }
};

} // namespace six
