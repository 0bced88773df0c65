// The table's fonts: family, style, size and widest text in table pixels from "fonts.json"
// in the assets folder (defaults when it is absent), and their font files.
#pragma once

#include "runtime/Canvas.h"

#include <array>
#include <filesystem>
#include <string>

namespace six {

struct FontChoice {
    std::string family = "DejaVu Sans";
    std::string style = "Bold";
    double size = 30; // table pixels
    double fit = 0;   // the widest a text may be drawn, table pixels (0: any width)
};

struct FontSet {
    std::array<FontChoice, kFontCount> choices;          // by Font: Points, Large, Small
    std::array<std::filesystem::path, kFontCount> files; // found by findFontFile

    // Reads the choices and finds their files; throws std::runtime_error naming what is missing.
    static FontSet load(const std::filesystem::path& assetsDir);
};

// The choices alone: "fonts.json" when present, else the defaults. Throws on a broken file.
std::array<FontChoice, kFontCount> readFontChoices(const std::filesystem::path& assetsDir);
// The file of an installed font of the family and style (fontconfig's on the desktop, the
// packed ones in the page); throws when there is none.
std::filesystem::path findFontFile(const std::string& family, const std::string& style);

} // namespace six
