// The rules button, the rules card with its buttons, and the paytable.
#include "presentation/RulesCard.h"

#include "presentation/OverlayText.h"
#include "presentation/Settings.h"
#include "turn/BettingOpen.h"
#include "turn/Payout.h"

#include <string>

namespace six {

namespace {

// The card stands over everything on the table, its buttons over it, the focus over those.
constexpr double kCardDepth = -2e9;
// A lower depth stands in front, so one less than the card's puts the buttons over it; a double
// holds -2000000001 exactly, so the step of one is not rounded away.
constexpr double kCardButtonDepth = kCardDepth - 1;
constexpr Color kTitleInk{255, 226, 122};
constexpr Color kTextInk{244, 236, 216};
constexpr Color kPayInk{255, 215, 64};
constexpr double kLineStep = 26;
// The height of a line of the small font, table pixels.
constexpr double kSmallTextHeight = 20;

Font fontOf(CardFont f) {
    return f == CardFont::Title ? Font::Points : Font::Small;
}

std::string times(int m) {
    return "\u00d7" + std::to_string(m);
}

} // namespace

// Lays the text out from the top down in one pass, so each line's place follows from the lines
// before it. With three dice the title is at -395, the first turn line at -343 and the last line
// at 109, above the first button's middle at 190; a line added here moves everything after it
// nearer the buttons.
std::vector<CardLine> cardLines(Lang lang) {
    std::vector<CardLine> out;
    double top = -395;
    auto line = [&](std::string text, CardFont font = CardFont::Text) {
        out.push_back({std::move(text), font, top});
        top += font == CardFont::Title ? 52 : kLineStep;
    };
    auto gap = [&] { top += 12; };
    line(std::string(word("card.title", lang)), CardFont::Title);
    for (const char* k : {"card.turn1", "card.turn2", "card.turn3"})
        line(std::string(word(k, lang)));
    gap();
    line(std::string(word("card.pays", lang)));
    // Counts from 1 because a square whose symbol is on no dice has its own line after the loop.
    for (int n = 1; n <= kDiceCount; ++n)
        line(fillWord(word("card.pays_row", lang),
                      {{"n", std::to_string(n)}, {"m", std::to_string(payoutMultiplier(n))}}));
    line(std::string(word("card.pays_none", lang)));
    gap();
    for (const char* k : {"card.rebet", "card.double", "card.serial"})
        line(std::string(word(k, lang)));
    gap();
    for (const char* k :
         {"card.keys1", "card.keys2", "card.keys3", "card.keys4", "card.keys5", "card.pad"})
        line(std::string(word(k, lang)));
    return out;
}

RulesButton::RulesButton() : TableEntity(Kind::RulesButton) {}

void RulesButton::onPointerRelease() {
    // A release while a card stands does nothing, so this button never puts a second card over the
    // first.
    if (!world().exists(Kind::RulesCard))
        table().spawn(Kind::RulesCard, RulesCard::kX, RulesCard::kY);
}

RulesCard::RulesCard() : TableEntity(Kind::RulesCard) {
    depth = kCardDepth;
}

void RulesCard::onCreate() {
    // Paired with the release in onDestroy; the buttons spawned below still get presses because
    // they answer true to inputWhileHeld.
    world().holdInput(true);
    // The buttons' middles come out at 775, 825, 875 and 925 on the table: 585 + 190, then 50 more
    // for each.
    double at = kY + kFirstButtonY;
    for (Kind role : {Kind::CardLanguage, Kind::CardEffects, Kind::CardHaptics, Kind::CardClose}) {
        table().spawn(role, kX, at);
        at += kButtonStep;
    }
}

void RulesCard::onDestroy() {
    // Must name the same roles as onCreate, or a button would outlive its card.
    for (Kind role : {Kind::CardLanguage, Kind::CardEffects, Kind::CardHaptics, Kind::CardClose})
        world().each(role, [&](Entity& e) { world().destroy(e); });
    world().holdInput(false);
}

void RulesCard::onDraw(Canvas& canvas) {
    Entity::onDraw(canvas);
    const Lang lang = settingsOf(world()).lang();
    for (const CardLine& l : cardLines(lang))
        canvas.drawText(fontOf(l.font), l.text, l.font == CardFont::Title ? kTitleInk : kTextInk, x,
                        y + l.top);
}

CardButton::CardButton(Kind role) : TableEntity(role) {
    depth = kCardButtonDepth;
}

void CardButton::onCreate() {
    image = table().images().find("CardButton");
}

// A role other than the first three reads as close, and onPointerRelease treats it the same way.
std::string CardButton::label(Lang lang) const {
    const Settings& s = settingsOf(world()).settings();
    switch (tableKind()) {
    case Kind::CardLanguage:
        return std::string(word("card.language", lang));
    case Kind::CardEffects:
        return std::string(word(s.effects ? "card.effects_on" : "card.effects_off", lang));
    case Kind::CardHaptics:
        return std::string(word(s.haptics ? "card.haptics_on" : "card.haptics_off", lang));
    default:
        return std::string(word("card.close", lang));
    }
}

// Edits a copy and hands it back whole, so one button's change carries the other settings along
// unchanged.
void CardButton::onPointerRelease() {
    SettingsHolder& holder = settingsOf(world());
    Settings s = holder.settings();
    switch (tableKind()) {
    case Kind::CardLanguage:
        // Steps from the language now shown, since s.lang is empty until one is chosen on the
        // card.
        s.lang = nextLang(holder.lang());
        break;
    case Kind::CardEffects:
        s.effects = !s.effects;
        break;
    case Kind::CardHaptics:
        s.haptics = !s.haptics;
        break;
    default:
        // The card's onDestroy takes the four buttons away, this one included, so the method
        // returns without touching the settings.
        world().each(Kind::RulesCard, [&](Entity& e) { world().destroy(e); });
        return;
    }
    holder.changeSettings(s);
}

void CardButton::onDraw(Canvas& canvas) {
    Entity::onDraw(canvas);
    // The label's top sits half a line above the button's middle.
    canvas.drawText(Font::Small, label(settingsOf(world()).lang()), kTextInk, x,
                    y - kSmallTextHeight / 2);
}

Paytable::Paytable() : TableEntity(Kind::Paytable) {
    visible = false; // until betting opens
}

void Paytable::onUpdate() {
    visible = bettingOpen(table());
}

std::vector<std::string> paytableTexts() {
    std::vector<std::string> out;
    for (int n = 1; n <= kDiceCount; ++n)
        out.push_back(times(payoutMultiplier(n)));
    return out;
}

void Paytable::onDraw(Canvas& canvas) {
    if (!visible)
        return;
    Entity::onDraw(canvas);
    // Three cells, one for each count of dice: its dice on the left, the multiplier right.
    const ImageInfo& plate = table().images().info(image);
    // On a plate 300 wide each cell is 100, and the 0.74 below puts the multipliers at 74, 174 and
    // 274 from the left edge.
    const double cell = plate.width / kDiceCount;
    const double left = x - plate.origin.x;
    const double middle = y - plate.origin.y + plate.height / 2;
    const auto texts = paytableTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        canvas.drawText(Font::Small, texts[i], kPayInk,
                        left + cell * (static_cast<double>(i) + 0.74),
                        middle - kSmallTextHeight / 2);
}

} // namespace six
