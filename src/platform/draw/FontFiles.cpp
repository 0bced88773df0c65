// Where an installed font is, as fontconfig finds it.
#include "platform/draw/FontSet.h"

#include <algorithm>
#include <cctype>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <stdexcept>

namespace six {

namespace {

// Asks fontconfig for the closest match to a family and style, then accepts it only if both names
// agree regardless of letter case. The lookup either returns the path of an existing file or
// throws std::runtime_error, so a substitute font is never passed on.
bool sameName(std::string a, std::string b) {
    // Taking unsigned char matters: std::tolower is undefined for negative values, which plain
    // char can hold for bytes above 127.
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    };
    lower(a);
    lower(b);
    return a == b;
}

} // namespace

// Loads a whole configuration on each call, so repeated lookups are costly. Only the first family
// and style listed by the match are compared: "dejavu sans" is accepted for "DejaVu Sans", but
// "Bold" is not for "Book".
std::filesystem::path findFontFile(const std::string& family, const std::string& style) {
    const std::string wanted = family + " " + style;
    // A configuration of our own, freed again, rather than fontconfig's process-wide one.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                 &FcConfigDestroy);
    if (!config)
        throw std::runtime_error("fontconfig cannot start, so the font \"" + wanted +
                                 "\" cannot be found");
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                    &FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern.get(), FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    // Both substitutions fill in the pattern's missing properties, and fontconfig expects them
    // before FcFontMatch.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(config.get(), pattern.get(), &result), &FcPatternDestroy);
    // These will point into strings owned by match, so they are valid only while it lives; the
    // path built below takes its own copy.
    FcChar8* file = nullptr;
    FcChar8* foundFamily = nullptr;
    FcChar8* foundStyle = nullptr;
    // fontconfig always offers some font; only the family and style asked for will do.
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetString(match.get(), FC_FAMILY, 0, &foundFamily) != FcResultMatch ||
        FcPatternGetString(match.get(), FC_STYLE, 0, &foundStyle) != FcResultMatch ||
        !sameName(reinterpret_cast<const char*>(foundFamily), family) ||
        !sameName(reinterpret_cast<const char*>(foundStyle), style))
        throw std::runtime_error("the font \"" + wanted +
                                 "\" is not installed (Debian package fonts-dejavu-core)");
    std::filesystem::path path(reinterpret_cast<const char*>(file));
    // A match describes what fontconfig has on record, so the file itself is checked too.
    if (!std::filesystem::is_regular_file(path))
        throw std::runtime_error("the font file " + path.string() + " is missing");
    return path;
}

} // namespace six
