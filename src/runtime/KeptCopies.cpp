// Keeping a file aside: a hard link keeps it byte for byte at no cost, however long it is;
// where links are not to be had, a copy, or for a file we may not read, the file itself moved.
#include "runtime/KeptCopies.h"

#include "runtime/FileReplacement.h"
#include "system/Files.h"

#include <algorithm>
#include <charconv>

namespace six {

namespace fs = std::filesystem;

namespace {

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

std::string copyPrefix(const fs::path& path) {
    return path.filename().string() + ".unreadable.";
}

} // namespace

std::vector<std::pair<long long, fs::path>> keptCopies(const fs::path& path) {
    const std::string base = copyPrefix(path);
    std::vector<std::pair<long long, fs::path>> kept;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folderOf(path), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0)
            continue;
        long long n = 0;
        const char* last = name.data() + name.size();
        const auto r = std::from_chars(name.data() + base.size(), last, n);
        if (r.ec == std::errc() && r.ptr == last && n > 0 && n <= kMaxKeptNumber &&
            name[base.size()] != '0')
            kept.emplace_back(n, entry.path());
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::optional<fs::path> keepAside(const fs::path& path, std::string& failure) {
    const auto kept = keptCopies(path);
    const long long highest = kept.empty() ? 0 : kept.back().first;
    std::error_code ec;
    for (long long n = highest + 1; n <= std::min(highest + 100, kMaxKeptNumber); ++n) {
        const fs::path target = folderOf(path) / (copyPrefix(path) + std::to_string(n));
        if (sys::hardLink(path, target, ec))
            return target;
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
        return target;
    }
    failure = "could not keep " + path.filename().string() + " aside: no free name";
    return std::nullopt;
}

void pruneKeptCopies(const fs::path& path, const PreciousCopy& precious) {
    const auto kept = keptCopies(path);
    std::vector<fs::path> newer; // the newest first
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        const fs::path& copy = it->second;
        std::error_code ec;
        if (newer.size() >= static_cast<size_t>(kKeptCopies) &&
            !(precious && precious(copy, newer)))
            sys::removeFile(copy, ec);
        else
            newer.push_back(copy);
    }
}

} // namespace six
