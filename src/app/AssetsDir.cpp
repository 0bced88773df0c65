// The assets lookup.
#include "app/AssetsDir.h"

#include "system/Program.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace six {

namespace {

// Picks the assets folder by taking a given folder as it is, or else the first search path entry
// that holds both images.json and layout.json as regular files. Image files are checked
// separately, once a manifest exists.
bool looksLikeAssets(const std::filesystem::path& dir) {
    // The error code overloads make a failed query count as "not there", so an unreadable
    // candidate is skipped instead of ending the search with an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "images.json", ec) &&
           std::filesystem::is_regular_file(dir / "layout.json", ec);
}

} // namespace

std::vector<std::filesystem::path> assetsSearchPath(const std::filesystem::path& exeDir) {
    std::vector<std::filesystem::path> path;
    // With an empty exeDir the joined paths would be relative and resolve against the current
    // directory.
    if (!exeDir.empty()) {
        // For /opt/six/bin this gives /opt/six/share/sixsquares; the ".." is removed textually,
        // without following symlinks.
        path.push_back((exeDir / ".." / "share" / "sixsquares").lexically_normal());
        path.push_back((exeDir / "assets").lexically_normal());
    }
    path.emplace_back(SIX_ASSETS_DIR);
    return path;
}

std::filesystem::path findAssetsDir(const std::optional<std::filesystem::path>& given,
                                    const std::vector<std::filesystem::path>& searchPath) {
    // A given folder is not tested and never falls back to the search path.
    if (given)
        return *given;
    for (const auto& candidate : searchPath)
        if (looksLikeAssets(candidate))
            return candidate;
    std::string places;
    for (const auto& candidate : searchPath)
        places += (places.empty() ? "" : ", ") + candidate.string();
    throw std::runtime_error("cannot find the table's assets (layout.json and images.json) in " +
                             places + "; name their folder with --assets DIR");
}

std::filesystem::path findAssetsDir(const std::optional<std::filesystem::path>& given,
                                    const std::filesystem::path& exeDir) {
    return findAssetsDir(given, assetsSearchPath(exeDir));
}

std::filesystem::path executableDir() {
    return sys::programFolder();
}

// Throws at the first missing file; it tests presence only, not whether the image can be decoded.
void checkImageFiles(const ImageManifest& images, const std::filesystem::path& assetsDir) {
    for (size_t i = 0; i < images.size(); ++i)
        for (const auto& f : images.info(static_cast<ImageId>(i)).files) {
            std::error_code ec;
            const auto path = assetsDir / "images" / f;
            if (!std::filesystem::is_regular_file(path, ec))
                throw std::runtime_error("missing image file " + path.string());
        }
}

} // namespace six
