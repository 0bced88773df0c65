// Where the table's assets are: --assets when given; else an "assets" folder next to the
// executable, then "../share/sixsquares/assets" beside it (an installed game), then the
// source tree's assets folder the build was made from.
#pragma once

#include "runtime/ImageManifest.h"

#include <filesystem>
#include <optional>

namespace six {

std::filesystem::path findAssetsDir(const std::optional<std::filesystem::path>& given,
                                    const std::filesystem::path& executableDir);
// The folder of the running executable (empty when it cannot be told).
std::filesystem::path executableDir();
// Throws std::runtime_error naming the first image file of the manifest that is missing.
void checkImageFiles(const ImageManifest& images, const std::filesystem::path& assetsDir);

} // namespace six
