// Keys and a gamepad turned into the taps of a pointer.
#include "table/Controls.h"

#include "presentation/ControlFocus.h"
#include "turn/ChipButton.h"

#include <array>
#include <cmath>
#include <limits>

namespace six {

namespace {

// Turns keys and pad buttons into pointer taps queued on the world. A key goes through keyTarget
// to a kind and then through tap; a pad button borrows a key, steps the chosen chip, or moves or
// taps the focus. The focus lives in the ControlFocus entity, not in Controls, and the presence of
// the RulesCard decides which controls answer. The order of kChips matters twice: the digit keys
// index it, and stepChip indexes it with chipIndex().
constexpr std::array<Kind, 9> kChips = {Kind::chip1k,   Kind::chip2k,   Kind::chip5k,
                                        Kind::chip10k,  Kind::chip20k,  Kind::chip50k,
                                        Kind::chip100k, Kind::chip200k, Kind::chip500k};
// The squares in the order of their keys: Q W / A S / Z X.
constexpr std::array<Kind, 6> kSquaresByKey = {Kind::iconbau, Kind::iconcua, Kind::icontom,
                                               Kind::iconca,  Kind::iconga,  Kind::iconnai};
// What the focus walks over: the table's controls, and the card's while it is open.
constexpr Kind kTableControls[] = {
    Kind::RulesButton, Kind::amthanh, Kind::mosoc,    Kind::RebetButton, Kind::DoubleButton,
    Kind::iconbau,     Kind::iconcua, Kind::icontom,  Kind::iconca,      Kind::iconga,
    Kind::iconnai,     Kind::chip1k,  Kind::chip2k,   Kind::chip5k,      Kind::chip10k,
    Kind::chip20k,     Kind::chip50k, Kind::chip100k, Kind::chip200k,    Kind::chip500k};
constexpr Kind kCardControls[] = {Kind::CardLanguage, Kind::CardEffects, Kind::CardHaptics,
                                  Kind::CardClose};

bool cardOpen(const World& world) {
    return world.exists(Kind::RulesCard);
}

// A control the focus may stand on: it exists and is shown.
const Entity* focusable(const World& world, Kind k) {
    const Entity* e = world.first(k);
    return e && e->visible ? e : nullptr;
}

} // namespace

Vec2 tapPoint(const Entity& e) {
    return e.image == kNoImage ? e.pos() : e.shape().centre;
}

std::optional<Kind> keyTarget(const World& world, ControlKey k) {
    if (cardOpen(world)) {
        if (k == ControlKey::H || k == ControlKey::Escape)
            return Kind::CardClose;
        return std::nullopt; // while the card is open, presses go to the card only
    }
    switch (k) {
    case ControlKey::Space:
        return Kind::mosoc;
    case ControlKey::M:
        return Kind::amthanh;
    case ControlKey::R:
        return Kind::RebetButton;
    case ControlKey::D:
        return Kind::DoubleButton;
    case ControlKey::H:
        return Kind::RulesButton;
    case ControlKey::Escape:
        return std::nullopt;
    default:
        break;
    }
    // The ranges below need the digit keys, and the letters Q W A S Z X, to stand in ControlKey
    // consecutively and in the order of their arrays. Digit3 gives offset 2 and so chip5k; S gives
    // offset 3 and so iconca.
    const auto i = static_cast<size_t>(k);
    if (k >= ControlKey::Digit1 && k <= ControlKey::Digit9)
        return kChips[i - static_cast<size_t>(ControlKey::Digit1)];
    if (k >= ControlKey::Q && k <= ControlKey::X)
        return kSquaresByKey[i - static_cast<size_t>(ControlKey::Q)];
    return std::nullopt;
}

// True means only that both events were queued, the press before the release, not that the entity
// reacted. Visibility is not checked here; the pad's A button checks it first.
bool Controls::tap(Kind k) {
    const Entity* e = world_.first(k);
    if (!e)
        return false;
    const Vec2 at = tapPoint(*e);
    world_.queuePointer({PointerEvent::Type::Press, at});
    world_.queuePointer({PointerEvent::Type::Release, at});
    return true;
}

bool Controls::key(ControlKey k) {
    const auto target = keyTarget(world_, k);
    return target && tap(*target);
}

// The step is one unit along one axis, with y growing downwards. True means the focus was placed
// or moved; no tap is queued.
bool Controls::moveFocus(double dx, double dy) {
    auto* focus = static_cast<ControlFocus*>(world_.first(Kind::ControlFocus));
    if (!focus)
        return false;
    const bool card = cardOpen(world_);
    const Entity* from = focus->target ? focusable(world_, *focus->target) : nullptr;
    if (!from || card != focus->onCard) {
        // The first move, or the card opened or closed under the focus: it starts on the
        // shake button, or on the card's close button.
        focus->target = card ? Kind::CardClose : Kind::mosoc;
        focus->onCard = card;
        return true;
    }
    // The nearest control that way, a step aside counting twice a step ahead.
    const Vec2 p = tapPoint(*from);
    double best = std::numeric_limits<double>::infinity();
    std::optional<Kind> pick;
    auto consider = [&](Kind k) {
        const Entity* e = focusable(world_, k);
        if (!e || e == from)
            return;
        const Vec2 q = tapPoint(*e);
        // The distance along the direction, then the distance off its line. Moving right from
        // (100, 100), a control at (160, 110) has ahead 60 and aside 10 and scores 80, so one
        // straight ahead at 75 wins.
        const double ahead = (q.x - p.x) * dx + (q.y - p.y) * dy;
        const double aside = std::abs((q.x - p.x) * dy - (q.y - p.y) * dx);
        // Drops the controls behind the focus and those exactly level with it.
        if (ahead <= 0)
            return;
        const double score = ahead + 2 * aside;
        // Strictly less, so of two equal scores the one earlier in the list stays.
        if (score < best) {
            best = score;
            pick = k;
        }
    };
    if (card)
        for (Kind k : kCardControls)
            consider(k);
    else
        for (Kind k : kTableControls)
            consider(k);
    if (!pick)
        return false;
    focus->target = pick;
    return true;
}

bool Controls::stepChip(int by) {
    const ChipButton* chosen = selectedChip(world_);
    // With no chip chosen the step counts from index 1, chip2k: left taps chip1k, right taps
    // chip5k.
    const int from = chosen ? chosen->chipIndex() : 1;
    const int to = from + by;
    if (to < 0 || to >= static_cast<int>(kChips.size()))
        return false;
    return tap(kChips[static_cast<size_t>(to)]);
}

bool Controls::pad(PadButton b) {
    const bool card = cardOpen(world_);
    switch (b) {
    case PadButton::Up:
        return moveFocus(0, -1);
    case PadButton::Down:
        return moveFocus(0, 1);
    case PadButton::Left:
        return moveFocus(-1, 0);
    case PadButton::Right:
        return moveFocus(1, 0);
    case PadButton::A: {
        const auto* focus = static_cast<const ControlFocus*>(world_.first(Kind::ControlFocus));
        // A focus left from before the card opened or closed, or on a control now hidden, must not
        // be tapped; the next move places it afresh.
        if (!focus || !focus->target || focus->onCard != card || !focusable(world_, *focus->target))
            return false;
        return tap(*focus->target);
    }
    case PadButton::B:
        return key(ControlKey::Space);
    case PadButton::X:
        return key(ControlKey::R);
    case PadButton::Y:
        return key(ControlKey::D);
    case PadButton::Start:
        return key(ControlKey::H);
    case PadButton::Back:
        return key(ControlKey::M);
    case PadButton::LeftShoulder:
        // The shoulders do not pass through keyTarget, which holds back the table's keys while the
        // card is open, so they check for the card themselves.
        return !card && stepChip(-1);
    case PadButton::RightShoulder:
        return !card && stepChip(1);
    case PadButton::count:
        break;
    }
    return false;
}

} // namespace six
