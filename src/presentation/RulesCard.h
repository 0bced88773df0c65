// The rules: a "?" button of our own that opens a card over the table, telling how a turn goes,
// what a square pays, what the buttons and keys do and what the serial label is, with the
// language, sound effects and vibration choices and a close button. While the card is open the
// world holds pointer input for the card, so presses go to the card only; the table runs on
// beneath it. And the paytable: the multipliers beside the "?" while betting is open.
#pragma once

#include "common/TableEntity.h"
#include "presentation/Words.h"

#include <string>
#include <vector>

namespace six {

enum class CardFont { Title, Text };

// One line of the card: its text, font and top, from the card's centre.
struct CardLine {
    std::string text;
    CardFont font = CardFont::Text;
    double top = 0;
};

// Every line of the card in a language, top to bottom; the payouts from the payout's own rule.
std::vector<CardLine> cardLines(Lang lang);

class RulesButton final : public TableEntity {
public:
    RulesButton();
    // Opens the card (once).
    void onPointerRelease() override;
};

class RulesCard final : public TableEntity {
public:
    // The card's centre on the table, and where its buttons stand from it.
    static constexpr double kX = 270;
    static constexpr double kY = 585;
    static constexpr double kFirstButtonY = 190; // below the centre
    static constexpr double kButtonStep = 50;

    RulesCard();
    // Holds the pointer for the card and puts out its four buttons.
    void onCreate() override;
    // Takes its buttons away and lets the pointer go.
    void onDestroy() override;
    void onDraw(Canvas& canvas) override;
    bool inputWhileHeld() const override { return true; }
};

// The card's buttons: the language, the sound effects, the vibration, and close.
class CardButton final : public TableEntity {
public:
    explicit CardButton(Kind role);
    // Takes the card buttons' plate.
    void onCreate() override;
    void onPointerRelease() override;
    void onDraw(Canvas& canvas) override;
    bool inputWhileHeld() const override { return true; }
    // Its label in a language, as the settings stand.
    std::string label(Lang lang) const;
};

class Paytable final : public TableEntity {
public:
    Paytable();
    // Shown while betting is open.
    void onUpdate() override;
    void onDraw(Canvas& canvas) override;
};

// The paytable's texts: "×2", "×3", "×4", from the payout's own rule.
std::vector<std::string> paytableTexts();

} // namespace six
