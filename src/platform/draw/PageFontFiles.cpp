// Where the page's fonts are: its build packs each font the table names into /fonts.
#include "platform/draw/FontSet.h"

#include <stdexcept>

namespace six {

std::filesystem::path findFontFile(const std::string& family, const std::string& style) {
    const std::string wanted = family + " " + style;
    const auto packed = std::filesystem::path("/fonts") / (wanted + ".ttf");
    if (!std::filesystem::is_regular_file(packed))
        throw std::runtime_error("the font \"" + wanted + "\" is not packed with the page");
    return packed;
}

} // namespace six
