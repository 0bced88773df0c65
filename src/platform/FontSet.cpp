// Font lookup: "fonts.json" for what the table wants, fontconfig for where it is installed.
#include "platform/FontSet.h"

#include <algorithm>
#include <cctype>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace six {

namespace {

// Position ties everything together: key i fills choices[i], and load puts that font's path in
// files[i]. Reordering the keys changes which font each entry sets up.
constexpr std::array<const char*, kFontCount> kFontKeys = {"points", "large", "small"};

// Only the fontconfig branch of findFontFile calls this, so the browser build would otherwise
// warn. The strings come by value because both are lowered in place.
[[maybe_unused]] bool sameName(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        // tolower is undefined for negative values other than EOF, so bytes above 127, as in UTF-8
        // names, pass through unsigned char first.
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    };
    lower(a);
    lower(b);
    return a == b;
}

} // namespace

// Defaults are filled in first and the file overrides them field by field, so a missing file, key
// or field keeps its default. A file that is there but unreadable, malformed or out of range
// throws std::runtime_error.
std::array<FontChoice, kFontCount> readFontChoices(const std::filesystem::path& assetsDir) {
    std::array<FontChoice, kFontCount> choices;
    choices[1].size = 26;
    choices[2].size = 17;
    const auto path = assetsDir / "fonts.json";
    if (!std::filesystem::exists(path))
        return choices;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read the font list " + path.string());
    try {
        const auto doc = nlohmann::json::parse(in);
        for (size_t i = 0; i < kFontKeys.size(); ++i) {
            if (!doc.contains(kFontKeys[i]))
                continue;
            const auto& j = doc.at(kFontKeys[i]);
            FontChoice& s = choices[i];
            // value() falls back only when the field is absent; one of the wrong type throws a
            // json exception, which the catch below turns into a "bad font list" error.
            s.family = j.value("family", s.family);
            s.style = j.value("style", s.style);
            s.size = j.value("size", s.size);
            s.fit = j.value("fit", s.fit);
            // Both ends are excluded here, so 0 and 1000 are refused, whereas a fit of 0 passes
            // the next check.
            if (!(s.size > 0 && s.size < 1000))
                throw std::runtime_error("bad font size for \"" + std::string(kFontKeys[i]) +
                                         "\" in " + path.string());
            if (!(s.fit >= 0 && s.fit < 100000))
                throw std::runtime_error("bad widest text for \"" + std::string(kFontKeys[i]) +
                                         "\" in " + path.string());
        }
    } catch (const nlohmann::json::exception& e) {
        // The range errors above are plain runtime_errors, so they skip this handler and keep
        // their own wording.
        throw std::runtime_error("bad font list " + path.string() + ": " + e.what());
    }
    return choices;
}

std::filesystem::path findFontFile(const std::string& family, const std::string& style) {
    const std::string wanted = family + " " + style;
#ifdef __EMSCRIPTEN__
    // The page has no fontconfig: its build packs each font the table names into /fonts.
    const auto packed = std::filesystem::path("/fonts") / (wanted + ".ttf");
    // The name must match to the letter: family "DejaVu Sans" with style "Bold" needs
    // "/fonts/DejaVu Sans Bold.ttf".
    if (!std::filesystem::is_regular_file(packed))
        throw std::runtime_error("the font \"" + wanted + "\" is not packed with the page");
    return packed;
#else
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
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and then the defaults for whatever is still unset.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(config.get(), pattern.get(), &result), &FcPatternDestroy);
    // These will point into strings owned by match, so they hold only while it lives. Just the
    // first family and style name of the match (index 0) are compared, ignoring case.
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
    // Fontconfig answers from what it has indexed, so the file itself is checked before its path
    // is handed on.
    if (!std::filesystem::is_regular_file(path))
        throw std::runtime_error("the font file " + path.string() + " is missing");
    return path;
#endif
}

// One font that cannot be found fails the whole set. GameWindow runs this through std::async, so
// the exception surfaces there at fonts.get(), not where the lookup starts.
FontSet FontSet::load(const std::filesystem::path& assetsDir) {
    FontSet set;
    set.choices = readFontChoices(assetsDir);
    for (size_t i = 0; i < set.choices.size(); ++i)
        set.files[i] = findFontFile(set.choices[i].family, set.choices[i].style);
    return set;
}

} // namespace six
