// Every word the player sees, in English and Vietnamese: the table assets/words.json holds, built
// into the game, with the language the player reads.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace six {

// The languages the game speaks, in the order of the table's columns.
enum class Lang : std::uint8_t { en, vi };
inline constexpr std::array<Lang, 2> kLangs{Lang::en, Lang::vi};

// "en", "vi".
std::string_view langCode(Lang lang);
// The language of a code ("en", "vi"), or nothing.
std::optional<Lang> langFromCode(std::string_view code);
// The language a locale name asks for ("vi_VN.UTF-8" is Vietnamese); English for any other.
Lang langFromLocale(std::string_view locale);
// The desktop's choice: the first set of LC_ALL, LC_MESSAGES and LANG (null or empty for unset),
// as the C library orders them.
Lang langFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);
// The other language, for the card's language switch.
Lang nextLang(Lang lang);

// One row of the table: a key and its text in each language.
struct WordEntry {
    std::string_view key;
    std::array<std::string_view, kLangs.size()> text;
    std::string_view font; // "small", "large", "points" for a text the game draws; else empty
    double box = 0;        // the widest it may be drawn, table pixels (0: not drawn by the game)
};

// Every row, in the file's order.
std::span<const WordEntry> wordTable();
// The text of a key in a language. Throws std::out_of_range for a key the table lacks.
std::string_view word(std::string_view key, Lang lang);
// The text with each {name} replaced by its value ("{n} dice" with n = 2 gives "2 dice").
std::string fillWord(std::string_view text,
                     std::initializer_list<std::pair<std::string_view, std::string>> values);

} // namespace six
