// The assets lookup.
#include "app/AssetsDir.h"

#include <stdexcept>
#include <system_error>

namespace six {

namespace {

bool looksLikeAssets(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "images.json", ec) &&
           std::filesystem::is_regular_file(dir / "layout.json", ec);
}

} // namespace

std::filesystem::path findAssetsDir(const std::optional<std::filesystem::path>& given,
                                    const std::filesystem::path& exeDir) {
    if (given)
        return *given;
    if (!exeDir.empty()) {
        for (const auto& candidate :
             {exeDir / "assets", exeDir / ".." / "share" / "sixsquares" / "assets"})
            if (looksLikeAssets(candidate))
                return candidate.lexically_normal();
    }
    return SIX_ASSETS_DIR;
}

std::filesystem::path executableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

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
