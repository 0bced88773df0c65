// Every text the game draws fits its place in every language: each is measured with the font the
// table draws it in, at four times the table's size for a fine measure, against its box.
#include "platform/draw/FontSet.h"
#include "platform/sdl/SdlSession.h"
#include "presentation/RulesCard.h"
#include "presentation/Words.h"
#include "support/TableFixture.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace six {
namespace {

constexpr int kFine = 4;

struct WordsFitTest : ::testing::Test {
    void SetUp() override {
        session.emplace(SDL_INIT_EVENTS);
        fonts = FontSet::load(test::assetsDir());
    }
    void TearDown() override {
        open.clear();
        session.reset();
    }
    // The width a text takes in a font, in table pixels.
    double width(Font f, const std::string& text) {
        auto& font = open[f];
        if (!font) {
            const auto i = static_cast<size_t>(f);
            font.reset(TTF_OpenFont(fonts.files[i].c_str(),
                                    static_cast<int>(fonts.choices[i].size * kFine)));
        }
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(font.get(), text.c_str(), &w, &h), 0) << TTF_GetError();
        return static_cast<double>(w) / kFine;
    }

    std::optional<SdlSession> session;
    FontSet fonts;
    struct Close {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    std::map<Font, std::unique_ptr<TTF_Font, Close>> open;
};

Font fontNamed(std::string_view name) {
    return name == "points" ? Font::Points : name == "large" ? Font::Large : Font::Small;
}

TEST_F(WordsFitTest, EveryBoxedWordFitsItsBoxInEveryLanguage) {
    int measured = 0;
    for (const WordEntry& w : wordTable()) {
        if (w.box == 0)
            continue;
        for (Lang l : kLangs) {
            // Blanks are measured filled with the widest a card fills them with.
            const std::string text =
                fillWord(w.text[static_cast<size_t>(l)], {{"n", "3"}, {"m", "4"}});
            EXPECT_LE(width(fontNamed(w.font), text), w.box)
                << w.key << " (" << langCode(l) << "): \"" << text << "\"";
            ++measured;
        }
    }
    EXPECT_GT(measured, 0);
}

TEST_F(WordsFitTest, TheCardsLinesFitInsideTheCard) {
    // The card is 508 px wide with a gold line 10 px inside its edge; its lines keep 24 px
    // from that line on each side.
    const double room = 508 - 2 * 10 - 2 * 24;
    for (Lang l : kLangs)
        for (const CardLine& line : cardLines(l))
            EXPECT_LE(width(line.font == CardFont::Title ? Font::Points : Font::Small, line.text),
                      room)
                << langCode(l) << ": \"" << line.text << "\"";
}

} // namespace
} // namespace six
