// The sweep of the temporaries that writers killed mid-write left beside a file.
#pragma once

#include <filesystem>

namespace six {

// Removes the temporary files that writers of path killed mid-write left in its folder: ours by
// their name, owned by this user, of a process that no longer runs. Run once when a game takes
// its data folder, not at every write.
void removeStaleTemporaries(const std::filesystem::path& path);

} // namespace six
