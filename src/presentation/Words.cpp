// The words table, built from assets/words.json, and the choice of language.
#include "presentation/Words.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace six {

namespace {

// Generated from assets/words.json at configure time.
constexpr WordEntry kWords[] = {
#include "WordsTable.inc"
};

} // namespace

std::string_view langCode(Lang lang) {
    return lang == Lang::vi ? "vi" : "en";
}

// Matches the code exactly, case included: "VI" gives nothing.
std::optional<Lang> langFromCode(std::string_view code) {
    for (Lang l : kLangs)
        if (code == langCode(l))
            return l;
    return std::nullopt;
}

Lang langFromLocale(std::string_view locale) {
    // "vi", "vi_VN", "vi_VN.UTF-8", "vi-VN", "vi@..."; "vietnamese" is no locale name.
    if (locale.size() >= 2 && (locale[0] == 'v' || locale[0] == 'V') &&
        (locale[1] == 'i' || locale[1] == 'I') &&
        (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' || locale[2] == '.' ||
         locale[2] == '@'))
        return Lang::vi;
    return Lang::en;
}

// The first variable that is set decides alone, even when it names neither language: lcAll "fr_FR"
// with lang "vi_VN" gives English.
Lang langFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* v : {lcAll, lcMessages, lang})
        if (v && *v)
            return langFromLocale(v);
    return Lang::en;
}

Lang nextLang(Lang lang) {
    // vi is 1, so (1 + 1) % 2 wraps to 0, which is en; this needs kLangs to keep the enum's order.
    return kLangs[(static_cast<size_t>(lang) + 1) % kLangs.size()];
}

std::span<const WordEntry> wordTable() {
    return kWords;
}

std::string_view word(std::string_view key, Lang lang) {
    const auto it = std::find_if(std::begin(kWords), std::end(kWords),
                                 [&](const WordEntry& w) { return w.key == key; });
    if (it == std::end(kWords))
        throw std::out_of_range("no word \"" + std::string(key) + "\"");
    // The enum's value is the column, so each row's texts must stand in Lang's order.
    return it->text[static_cast<size_t>(lang)];
}

// Copies the text from left to right and never scans an inserted value, so braces inside a value
// stay as they are.
std::string fillWord(std::string_view text,
                     std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('{', i);
        // With no opening brace, or one never closed, close is npos and the rest of the text is
        // copied as it stands.
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto v = std::find_if(values.begin(), values.end(),
                                    [&](const auto& p) { return p.first == name; });
        // A name with no value given stays in the text, braces and all.
        if (v != values.end())
            out.append(v->second);
        else
            out.append(text.substr(open, close - open + 1));
        i = close + 1;
    }
    return out;
}

} // namespace six
