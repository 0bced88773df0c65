// The copies of a file the game could not read whole, kept beside it as "<name>.unreadable.N".
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace six {

// How many kept copies of files not read whole stay beside the file: the newest ones.
inline constexpr int kKeptCopies = 5;

// Keeps the file at path as "<name>.unreadable.N", N one above the highest kept so far, without
// ever replacing a file, and removes the kept copies older than the newest kKeptCopies. Returns
// where it was kept, or nothing with the reason in failure.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& path,
                                               std::string& failure);

} // namespace six
