// The words table: every word in every language, read from the file the art and the page read
// too; the language a locale asks for; the filling of a text's blanks.
#include "presentation/Words.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace six {
namespace {

// Whether the bytes are well-formed UTF-8 (no stray continuation byte, no overlong form).
bool isUtf8(std::string_view s) {
    // Stands on the lead byte of a character at the top of each round.
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the number of continuation bytes: 0xC3 >> 5 is 6, so one
        // follows, and 0xE1 >> 4 is 14, so two follow. A byte that can't begin a character, such
        // as 0x80, gets -1.
        const int more = c < 0x80         ? 0
                         : (c >> 5) == 6  ? 1
                         : (c >> 4) == 14 ? 2
                         : (c >> 3) == 30 ? 3
                                          : -1;
        // Leads 0xC0 and 0xC1 could only spell an ASCII character in two bytes. The length test
        // keeps the loop below inside the text: with one byte left and one more wanted, 1 <= 1
        // refuses it.
        if (more < 0 || (more == 1 && c < 0xc2) || s.size() - i <= static_cast<size_t>(more))
            return false;
        // A continuation byte has 10 as its top two bits, hence the 2. Without the unsigned cast,
        // a signed char would shift as a negative number and never match.
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return false;
        i += more + 1;
    }
    // Reached at once for an empty text, which counts as well formed; the caller tests for
    // emptiness separately.
    return true;
}

TEST(Words, EveryWordHasATextInEveryLanguage) {
    std::set<std::string_view> keys;
    for (const WordEntry& w : wordTable()) {
        EXPECT_TRUE(keys.insert(w.key).second) << "\"" << w.key << "\" twice";
        for (Lang l : kLangs) {
            EXPECT_FALSE(w.text[static_cast<size_t>(l)].empty())
                << "\"" << w.key << "\" has no " << langCode(l) << " text";
            EXPECT_TRUE(isUtf8(w.text[static_cast<size_t>(l)])) << w.key;
        }
        // Compares two truths, so it fails both for a box without a font and for a font without a
        // box.
        EXPECT_EQ(w.font.empty(), w.box == 0) << "\"" << w.key << "\": a box needs its font";
    }
}

TEST(Words, TheFileSpellsOnlyItsOwnLanguagesAndFields) {
    // A row with "vn" for "vi" would build with an empty Vietnamese text and a stray field.
    std::ifstream in(SIX_ASSETS_DIR "/words.json");
    // Malformed JSON throws here and fails the test before any field is looked at.
    const auto json = nlohmann::json::parse(in);
    // The language codes join this set from the file's own list, so a row's field passes only if
    // it is one of these three or a listed language.
    std::set<std::string> allowed{"key", "art", "box"};
    for (const auto& code : json.at("languages")) {
        allowed.insert(code.get<std::string>());
        EXPECT_TRUE(langFromCode(code.get<std::string>())) << code;
    }
    // The loop above shows that the program knows each listed code; the equal count catches a
    // language that the program has and the file leaves out.
    EXPECT_EQ(json.at("languages").size(), kLangs.size());
    for (const auto& row : json.at("words"))
        for (const auto& [field, value] : row.items())
            EXPECT_TRUE(allowed.count(field)) << row.at("key") << ": field \"" << field << "\"";
    EXPECT_EQ(json.at("words").size(), wordTable().size());
}

TEST(Words, AnUnknownKeyIsAFaultNotAnEmptyText) {
    EXPECT_EQ(word("art.open", Lang::vi), "MỞ");
    // The key is misspelt on purpose. The cast marks the result as unused, since only the
    // exception matters.
    EXPECT_THROW((void)word("art.opne", Lang::en), std::out_of_range);
}

TEST(Words, TheLocaleChoosesTheLanguage) {
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        Lang want;
    };
    // The first variable that is set and not empty decides alone, even when its language is
    // unknown: "C" gives English though both others ask for Vietnamese. "vietnamese" shows that
    // beginning with "vi" is not enough.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, Lang::en},      {nullptr, nullptr, "vi_VN.UTF-8", Lang::vi},
        {nullptr, nullptr, "vi", Lang::vi},         {nullptr, "vi_VN", "en_GB.UTF-8", Lang::vi},
        {"C", "vi_VN", "vi_VN", Lang::en}, // LC_ALL wins over the others
        {"", "", "vi_VN.UTF-8", Lang::vi}, // empty counts as unset
        {nullptr, nullptr, "vietnamese", Lang::en}, {nullptr, nullptr, "C.UTF-8", Lang::en},
        {nullptr, nullptr, "fr_FR", Lang::en},
    };
    // An unset variable is a null pointer, which must not be streamed, so the message prints a
    // dash for it.
    for (const Case& c : cases)
        EXPECT_EQ(langFromEnvironment(c.lcAll, c.lcMessages, c.lang), c.want)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    EXPECT_EQ(langFromLocale("vi-VN"), Lang::vi); // the page's navigator.languages spelling
}

TEST(Words, BlanksAreFilledByNameAndUnknownOnesKept) {
    EXPECT_EQ(fillWord("{n} dice pay ×{m}", {{"n", "2"}, {"m", "3"}}), "2 dice pay ×3");
    // A blank with no value keeps its braces, so a forgotten one shows up in the text instead of
    // vanishing.
    EXPECT_EQ(fillWord("Ô {square}: {total}", {{"square", "bầu"}}), "Ô bầu: {total}");
    EXPECT_EQ(fillWord("no blanks", {}), "no blanks");
    // A brace that is never closed is plain text, even when the word after it matches a given
    // name.
    EXPECT_EQ(fillWord("open { only", {{"only", "x"}}), "open { only");
}

TEST(Words, TheLanguageSwitchGoesRoundEveryLanguage) {
    // Both checks at the end are needed: returning to the start after as many steps as there are
    // languages could still skip one, and the set shows that none was left out.
    Lang l = Lang::en;
    std::set<Lang> seen;
    for (size_t i = 0; i < kLangs.size(); ++i) {
        seen.insert(l);
        l = nextLang(l);
    }
    EXPECT_EQ(l, Lang::en);
    EXPECT_EQ(seen.size(), kLangs.size());
}

TEST(Words, ThePackagingSaysWhatTheTableSays) {
    // The desktop entry, the metainfo and the man page carry the name and summary in every
    // language, word for word as the table has them.
    auto read = [](const char* name) {
        // A file that can't be opened reads as an empty text, so the searches below fail for it.
        std::ifstream in(std::string(SIX_ASSETS_DIR "/../packaging/") + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string desktop = read("sixsquares.desktop.in");
    const std::string meta = read("sixsquares.metainfo.xml.in");
    const std::string man = read("sixsquares.h2m");
    for (Lang l : kLangs) {
        // English is the untagged default in these formats; Vietnamese gives "Name[vi]=" in the
        // desktop entry and xml:lang="vi" in the metainfo.
        const std::string tag = l == Lang::en ? "" : "[" + std::string(langCode(l)) + "]";
        const std::string attr =
            l == Lang::en ? "" : " xml:lang=\"" + std::string(langCode(l)) + "\"";
        // The leading newline ties the key to the start of a line; without it "GenericName=" would
        // also match a search for "Name=".
        EXPECT_NE(desktop.find("\nName" + tag + "=" + std::string(word("app.name", l)) + "\n"),
                  std::string::npos)
            << langCode(l);
        EXPECT_NE(desktop.find("\nComment" + tag + "=" + std::string(word("app.comment", l))),
                  std::string::npos)
            << langCode(l);
        EXPECT_NE(desktop.find("\nGenericName" + tag + "=" + std::string(word("app.generic", l))),
                  std::string::npos)
            << langCode(l);
        EXPECT_NE(meta.find("<name" + attr + ">" + std::string(word("app.name", l)) + "</name>"),
                  std::string::npos)
            << langCode(l);
        EXPECT_NE(
            meta.find("<summary" + attr + ">" + std::string(word("app.comment", l)) + "</summary>"),
            std::string::npos)
            << langCode(l);
    }
    // Here the Vietnamese name and summary must stand together, joined by a colon and a space.
    EXPECT_NE(man.find(std::string(word("app.name", Lang::vi)) + ": " +
                       std::string(word("app.comment", Lang::vi))),
              std::string::npos);
}

} // namespace
} // namespace six
