// The game in a window, or in the page: the window, the game and all they read, kept together on
// the heap.
#pragma once

#include "common/Layout.h"
#include "presentation/Words.h"
#include "runtime/ImageManifest.h"

#include <filesystem>
#include <optional>

namespace six {

// Plays until the window is closed and returns the exit code. In the page it returns at once,
// leaving the game to the browser's animation frames; everything the turns read then stays alive
// for as long as the page, since the browser reuses main's stack once main has returned. The
// words are in `lang` when it is given, else in the card's choice, else in the locale's.
int runWindowed(const ImageManifest& images, const Layout& layout,
                const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir,
                bool fullscreen, std::optional<Lang> lang);

} // namespace six
