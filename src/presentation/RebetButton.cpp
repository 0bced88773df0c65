// Rebet and double.
#include "presentation/RebetButton.h"

#include "turn/BettingOpen.h"
#include "turn/ChipButton.h"
#include "turn/Square.h"
#include "turn/tien.h"

#include <nlohmann/json.hpp>

namespace six {

namespace {

// Records the stakes of a turn and lays them again by queuing the pointer events a player would
// make, a press on the chip and a release on the square. Replayed stakes therefore take the same
// road as those laid by hand. RebetButton gathers stakes from the chips that appear, and hands
// over last turn's list, while DoubleButton replays the current turn's.
Vec2 centreOf(const Entity& e) {
    return e.image == kNoImage ? e.pos() : e.shape().centre;
}

} // namespace

void stakeAgain(World& world, const std::vector<StakeTap>& stakes) {
    const ChipButton* chosen = selectedChip(world);
    if (stakes.empty() || !chosen)
        return;
    // Pressing the chips below can change the selection, so the player's own choice is noted first
    // and pressed again at the end.
    const Kind keep = chosen->tableKind();
    for (const StakeTap& s : stakes) {
        world.queuePointer({PointerEvent::Type::Press, centreOf(*world.first(s.chip))});
        world.queuePointer({PointerEvent::Type::Release, centreOf(*world.first(s.square))});
    }
    const Vec2 back = centreOf(*world.first(keep));
    world.queuePointer({PointerEvent::Type::Press, back});
    world.queuePointer({PointerEvent::Type::Release, back});
}

RebetButton::RebetButton() : TableEntity(Kind::RebetButton) {
    visible = false; // until betting opens
}

void RebetButton::onUpdate() {
    switch (watch_.look(state())) {
    case TurnWatch::Event::Shake:
        now_.clear();
        break;
    case TurnWatch::Event::Open:
        // Copied, so this turn's list stays until the next shake. A turn without stakes leaves
        // nothing to rebet.
        last_ = now_;
        break;
    case TurnWatch::Event::None:
        break;
    }
    // A stake chip carries a count of 1 in the counter of its value and square.
    std::uint64_t newest = seen_;
    world().each(Kind::tien, [&](Entity& e) {
        // Serials up to seen_ were handled in an earlier update, so a chip that lies there for
        // many frames is counted once.
        if (e.serial() <= seen_)
            return;
        // The highest serial is kept apart until the walk ends: were seen_ raised at once, meeting
        // chip 7 before chip 6 would skip chip 6. Chips that are not stakes raise it too.
        newest = std::max(newest, e.serial());
        const auto& chip = static_cast<const Tien&>(e);
        if (chip.vitri != Tien::kStake)
            return;
        for (int c = 0; c < kChipCount; ++c)
            for (Symbol s : kSymbols)
                if (chip.counter(c, s) > 0)
                    now_.push_back({chipKind(c), Square::of(table(), s).tableKind()});
    });
    seen_ = newest;
    visible = bettingOpen(table());
}

void RebetButton::onPointerRelease() {
    if (visible)
        stakeAgain(world(), last_);
}

void RebetButton::dumpFields(nlohmann::json& out) const {
    out["stakes"] = now_.size();
    out["laststakes"] = last_.size();
}

DoubleButton::DoubleButton() : TableEntity(Kind::DoubleButton) {
    visible = false; // until betting opens
}

void DoubleButton::onUpdate() {
    visible = bettingOpen(table());
}

void DoubleButton::onPointerRelease() {
    const auto* rebet = static_cast<const RebetButton*>(world().first(Kind::RebetButton));
    // Two stakes laid this turn are replayed as two more. Those that land join the recorded list,
    // so another press can go from four to eight.
    if (visible && rebet)
        stakeAgain(world(), rebet->thisTurn());
}

} // namespace six
