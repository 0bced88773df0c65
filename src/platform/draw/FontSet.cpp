// The fonts the table wants, from "fonts.json" (where each is installed: FontFiles.cpp, or
// PageFontFiles.cpp in the page).
#include "platform/draw/FontSet.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace six {

namespace {

constexpr std::array<const char*, kFontCount> kFontKeys = {"points", "large", "small"};

} // namespace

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
            s.family = j.value("family", s.family);
            s.style = j.value("style", s.style);
            s.size = j.value("size", s.size);
            s.fit = j.value("fit", s.fit);
            if (!(s.size > 0 && s.size < 1000))
                throw std::runtime_error("bad font size for \"" + std::string(kFontKeys[i]) +
                                         "\" in " + path.string());
            if (!(s.fit >= 0 && s.fit < 100000))
                throw std::runtime_error("bad widest text for \"" + std::string(kFontKeys[i]) +
                                         "\" in " + path.string());
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("bad font list " + path.string() + ": " + e.what());
    }
    return choices;
}

FontSet FontSet::load(const std::filesystem::path& assetsDir) {
    FontSet set;
    set.choices = readFontChoices(assetsDir);
    for (size_t i = 0; i < set.choices.size(); ++i) {
        const FontChoice& c = set.choices[i];
        // A family and style looked up already is not looked up again: each lookup loads the
        // whole font configuration anew, a third of the start's wait for its fonts.
        size_t same = 0;
        while (same < i &&
               (set.choices[same].family != c.family || set.choices[same].style != c.style))
            ++same;
        set.files[i] = same < i ? set.files[same] : findFontFile(c.family, c.style);
    }
    return set;
}

} // namespace six
