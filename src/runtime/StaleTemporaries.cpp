// The sweep of dead writers' temporaries: a writer killed mid-write leaves
// "<name>.tmp<pid>.<letters>" behind, of no use to anyone once that process is gone.
#include "runtime/StaleTemporaries.h"

#include "runtime/FileReplacement.h"
#include "system/Files.h"

namespace six {

namespace fs = std::filesystem;

void removeStaleTemporaries(const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const auto pid = writerOfTemporary(path, entry.path().filename().string());
        if (!pid || *pid == sys::processId())
            continue;
        const sys::Entry e = sys::lookAt(entry.path(), ec);
        if (e.type != sys::EntryType::Regular || !e.ours)
            continue;
        if (sys::processIsGone(*pid))
            sys::removeFile(entry.path(), ec);
    }
}

} // namespace six
