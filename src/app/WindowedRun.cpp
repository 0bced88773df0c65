// The windowed run: the window and the game, made and played together.
#include "app/WindowedRun.h"

#include "app/CommandLine.h"
#include "platform/GameWindow.h"
#include "table/Controls.h"
#include "table/Game.h"

#include <cstdlib>
#include <memory>

#ifdef __EMSCRIPTEN__
#include "app/PageControls.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <string>
#endif

namespace six {

namespace {

struct WindowedGame {
    ImageManifest images;
    Layout layout;
    GameWindow window;
    Game game; // after the window: it plays through the window's audio
    Controls controls;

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

#ifdef __EMSCRIPTEN__
WindowedGame* pageGame = nullptr;
#endif

} // namespace

#ifdef __EMSCRIPTEN__
// The page's tests read the live table as a dump line: what the HUD shows, what the save holds.
extern "C" EMSCRIPTEN_KEEPALIVE const char* six_table_dump() {
    static std::string line;
    line = pageGame ? pageGame->game.table().dump().dump() : std::string("null");
    return line.c_str();
}
#endif

int runWindowed(const ImageManifest& images, const Layout& layout,
                const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                bool fullscreen, std::optional<Lang> lang) {
    auto windowed =
        std::make_unique<WindowedGame>(images, layout, assetsDir, dataDir, fullscreen, lang);
    windowed->game.start();
#ifdef __EMSCRIPTEN__
    pageGame = windowed.release(); // the page's for good
    // The page's frames hand the turn's words to the page after each frame.
    static PageFrames frames(pageGame->game);
    pageGame->window.run(frames);
    return kExitOk;
#else
    windowed->window.run(windowed->game);
    // A balance whose write failed is tried once more, and reported if it is still unsaved.
    return windowed->game.table().save().saveUnsavedBalance() ? kExitOk : kExitFailure;
#endif
}

} // namespace six
