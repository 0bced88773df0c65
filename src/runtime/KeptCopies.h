// The copies of a file the game could not read whole, kept beside it as "<name>.unreadable.N".
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace six {

// How many kept copies stay beside the file whatever they hold: the newest ones.
inline constexpr int kKeptCopies = 5;
// The highest copy number the game gives; a name with a higher one is not ours and is left
// alone, so no number can run past what it can count.
inline constexpr long long kMaxKeptNumber = 999'999'999;

// The kept copies of path, by their numbers, the oldest first.
std::vector<std::pair<long long, std::filesystem::path>>
keptCopies(const std::filesystem::path& path);

// Keeps the file at path as "<name>.unreadable.N", N one above the highest kept so far, without
// ever replacing a file. Returns where it was kept, or nothing with the reason in failure.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& path,
                                               std::string& failure);

// Whether a kept copy is to stay though it is older than the newest kKeptCopies, given the
// copies newer than it, the newest first.
using PreciousCopy = std::function<bool(const std::filesystem::path& copy,
                                        const std::vector<std::filesystem::path>& newer)>;
// Removes the kept copies of path older than the newest kKeptCopies that precious (when given)
// does not hold on to.
void pruneKeptCopies(const std::filesystem::path& path, const PreciousCopy& precious = {});

} // namespace six
