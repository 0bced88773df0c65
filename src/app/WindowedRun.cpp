// The windowed run on the desktop: played until the window is closed, then the balance's last
// word (the page's run is PageWindowedRun.cpp).
#include "app/WindowedRun.h"

#include "app/CommandLine.h"
#include "app/WindowedGame.h"

#include <memory>

namespace six {

int runWindowed(const ImageManifest& images, const Layout& layout,
                const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                bool fullscreen, std::optional<Lang> lang) {
    auto windowed =
        std::make_unique<WindowedGame>(images, layout, assetsDir, dataDir, fullscreen, lang);
    windowed->game.start();
    windowed->window.run(windowed->game);
    // A balance whose write failed is tried once more, and reported if it is still unsaved.
    return windowed->game.table().save().saveUnsavedBalance() ? kExitOk : kExitFailure;
}

} // namespace six
