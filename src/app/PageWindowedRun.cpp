// The windowed run in the page: the game is the page's for good, played by the browser's
// animation frames, and its live table can be read as a dump line by the page's tests; what the
// table tells of a turn goes to the page (PageControls).
#include "app/CommandLine.h"
#include "app/PageControls.h"
#include "app/WindowedGame.h"
#include "app/WindowedRun.h"

#include <emscripten.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace six {

namespace {

WindowedGame* pageGame = nullptr;

} // namespace

// The page's tests read the live table as a dump line: what the HUD shows, what the save holds.
extern "C" EMSCRIPTEN_KEEPALIVE const char* six_table_dump() {
    static std::string line;
    line = pageGame ? pageGame->game.table().dump().dump() : std::string("null");
    return line.c_str();
}

int runWindowed(const ImageManifest& images, const Layout& layout,
                const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                bool fullscreen, std::optional<Lang> lang) {
    auto windowed =
        std::make_unique<WindowedGame>(images, layout, assetsDir, dataDir, fullscreen, lang);
    windowed->game.start();
    pageGame = windowed.release(); // the page's for good
    // The page's frames hand the turn's words to the page after each frame.
    static PageFrames frames(pageGame->game);
    pageGame->window.run(frames);
    return kExitOk;
}

} // namespace six
