// The folders the system gives each user for the game: one for what it must keep (the save)
// and one for what it can make again (the raster cache).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace six::sys {

// The game's folder in the user's data folder, or nothing with why saying what is missing.
std::optional<std::filesystem::path> userDataFolder(std::string& why);
// The game's folder in the user's cache folder, or nothing with why saying what is missing.
std::optional<std::filesystem::path> userCacheFolder(std::string& why);

} // namespace six::sys
