// Our own settings file, "settings.ini" beside the save file, which it never touches.
#pragma once

#include "presentation/Settings.h"

#include <filesystem>

namespace six {

inline constexpr const char* kSettingsFileName = "settings.ini";

// The settings in the folder; a missing file, key or value that is not ours reads as the default.
Settings readSettings(const std::filesystem::path& dataDir);
// Writes them beside the save file, the old file replaced at once. Returns false when that failed
// (the settings then last until the game ends).
bool writeSettings(const std::filesystem::path& dataDir, const Settings& settings);

} // namespace six
