// Where the table's fonts are on Windows: the package brings each font the table names in the
// fonts folder beside the program, as "<family> <style>.ttf"; a program of the build tree finds
// them in the build's own fonts folder.
#include "platform/draw/FontSet.h"
#include "system/Program.h"

#include <stdexcept>
#include <system_error>

namespace six {

std::filesystem::path findFontFile(const std::string& family, const std::string& style) {
    const std::string wanted = family + " " + style;
    const auto file = std::filesystem::path(std::u8string(wanted.begin(), wanted.end()) + u8".ttf");
    std::string looked;
    for (const auto& dir : {sys::programFolder() / "fonts", std::filesystem::path(SIX_FONTS_DIR)}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / file, ec))
            return dir / file;
        looked += (looked.empty() ? "" : ", ") + dir.string();
    }
    throw std::runtime_error("the font \"" + wanted + "\" is not in " + looked);
}

} // namespace six
