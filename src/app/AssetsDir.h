// Where the table's assets are: --assets when given; else the first of these folders that holds
// them: "../share/sixsquares" beside the executable (an installed game: bin/sixsquares and
// share/sixsquares/ under one prefix), an "assets" folder next to the executable, and last the
// source tree's assets folder the build was made from.
#pragma once

#include "runtime/ImageManifest.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace six {

// The folders looked in, in order, for an executable in executableDir (empty: not known).
std::vector<std::filesystem::path> assetsSearchPath(const std::filesystem::path& executableDir);
// The given folder, else the first folder of the search path holding images.json and
// layout.json. Throws std::runtime_error naming every folder looked in when none does.
std::filesystem::path findAssetsDir(const std::optional<std::filesystem::path>& given,
                                    const std::vector<std::filesystem::path>& searchPath);
std::filesystem::path findAssetsDir(const std::optional<std::filesystem::path>& given,
                                    const std::filesystem::path& executableDir);
// The folder of the running executable (empty when it cannot be told).
std::filesystem::path executableDir();
// Throws std::runtime_error naming the first image file of the manifest that is missing.
void checkImageFiles(const ImageManifest& images, const std::filesystem::path& assetsDir);

} // namespace six
