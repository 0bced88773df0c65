// The game without a window: a script's frames on a fixed or real clock, dumps, and an
// offscreen screenshot of the last frame.
#pragma once

#include "app/CommandLine.h"
#include "common/Layout.h"
#include "runtime/ImageManifest.h"

#include <filesystem>

namespace six {

// Returns the exit code. Everything that can be wrong with the script, the dump file, the art or
// the data folder is found before the first frame: a bad script throws ScriptError, a script
// that cannot be read UsageError, a data folder the game cannot use (another game holds it)
// SaveFileError, the rest std::runtime_error. The run holds its data folder until it ends.
int runHeadless(const Options& options, const ImageManifest& images, const Layout& layout,
                const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir);

} // namespace six
