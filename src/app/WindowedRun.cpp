// The windowed run: the window and the game, made and played together.
#include "app/WindowedRun.h"

#include "app/CommandLine.h"
#include "platform/GameWindow.h"
#include "system/Program.h"
#include "table/Game.h"

#include <SDL.h>
#include <memory>

#ifdef __EMSCRIPTEN__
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

    WindowedGame(const ImageManifest& i, const Layout& l, const std::filesystem::path& assetsDir,
                 const std::filesystem::path& dataDir, bool fullscreen)
        : images(i), layout(l),
          window({images, layout.width, layout.height, assetsDir, fullscreen}),
          game({images, layout, dataDir, nullptr, std::nullopt, &window.audio()}) {}
};

#ifdef __EMSCRIPTEN__
WindowedGame* pageGame = nullptr;
#endif

// A quit request of the system's that SDL does not see (a console's on Windows) ends the game as
// closing the window does; SDL takes events from any thread.
void postQuitEvent() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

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
                bool fullscreen) {
    auto windowed = std::make_unique<WindowedGame>(images, layout, assetsDir, dataDir, fullscreen);
    windowed->game.start();
    sys::onQuitRequestBesideWindow(postQuitEvent);
#ifdef __EMSCRIPTEN__
    pageGame = windowed.release(); // the page's for good
    pageGame->window.run(pageGame->game);
    return kExitOk;
#else
    windowed->window.run(windowed->game);
    // A balance whose write failed is tried once more, and reported if it is still unsaved.
    return windowed->game.table().save().saveUnsavedBalance() ? kExitOk : kExitFailure;
#endif
}

} // namespace six
