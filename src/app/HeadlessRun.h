// The game without a window: a script's frames on a fixed or real clock, dumps, and an
// offscreen screenshot of the last frame.
#pragma once

#include "app/CommandLine.h"
#include "common/Layout.h"
#include "runtime/ImageManifest.h"

#include <filesystem>

namespace six {

// Returns the exit code. Everything that can be wrong with the script, the dump file or the
// art is found before the first frame: a bad script throws ScriptError, the rest
// std::runtime_error.
int runHeadless(const Options& options, const ImageManifest& images, const Layout& layout,
                const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir);

} // namespace six
