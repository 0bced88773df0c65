// Keeping a file aside: a hard link keeps it byte for byte at no cost, however long it is;
// where links are not to be had, a copy, or for a file we may not read, the file itself moved.
#include "runtime/KeptCopies.h"

#include "runtime/FileReplacement.h"
#include "system/Files.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

namespace six {

namespace fs = std::filesystem;

std::optional<fs::path> keepAside(const fs::path& path, std::string& failure) {
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string base = path.filename().string() + ".unreadable.";
    std::vector<std::pair<long long, fs::path>> kept;
    long long highest = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0)
            continue;
        long long n = 0;
        const char* last = name.data() + name.size();
        const auto r = std::from_chars(name.data() + base.size(), last, n);
        if (r.ec == std::errc() && r.ptr == last && n > 0) {
            kept.emplace_back(n, entry.path());
            highest = std::max(highest, n);
        }
    }
    auto prune = [&](long long newest) {
        for (const auto& [n, p] : kept)
            if (n <= newest - kKeptCopies)
                sys::removeFile(p, ec);
    };
    for (long long n = highest + 1; n <= highest + 100; ++n) {
        const fs::path target = dir / (base + std::to_string(n));
        if (sys::hardLink(path, target, ec)) {
            prune(n);
            return target;
        }
        if (ec == std::errc::file_exists)
            continue;
        if (sys::lookAt(target, ec).type != sys::EntryType::Missing)
            continue;
        std::string bytes;
        bool ok = false;
        if (readWholeFile(path, bytes)) {
            Replacement copy;
            ok = copy.write(target, bytes, failure, &path) && copy.commit(failure);
        } else {
            ok = sys::replace(path, target, ec);
            if (!ok)
                failure = ec.message();
        }
        if (!ok) {
            failure = "could not keep " + path.filename().string() + " aside: " + failure;
            return std::nullopt;
        }
        prune(n);
        return target;
    }
    failure = "could not keep " + path.filename().string() + " aside: no free name";
    return std::nullopt;
}

} // namespace six
