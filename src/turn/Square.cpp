// A betting square: a release while betting is open stakes the selected chip here and sends a
// stake chip from the player spot; while closed it only asks for the shake-first notice.
#include "turn/Square.h"

#include "turn/BettingOpen.h"
#include "turn/ChipButton.h"
#include "turn/mosoc.h"
#include "turn/tien.h"

#include <nlohmann/json.hpp>

namespace six {

Square::Square(Symbol s) : TableEntity(squareKind(s)), symbol_(s) {}

void Square::onPointerRelease() {
    TableAccess& t = table();
    Mosoc& button = t.the<Mosoc>(Kind::mosoc);
    if (!bettingOpen(t)) {
        button.setTimer(Mosoc::kNoticeTimer, 1);
        return;
    }
    const ChipButton* chip = selectedChip(world());
    if (!chip)
        return;
    // Every stake starts the reveal lock's 20 frames again.
    state().chomo = 1;
    button.setTimer(Mosoc::kLockTimer, Mosoc::kLockFrames);

    const Vec2 from = t.the(Kind::vitri2).pos();
    auto& stake = static_cast<Tien&>(t.spawn(Kind::tien, from.x, from.y));
    stake.vitri = Tien::kStake;
    const int c = chip->chipIndex();
    const auto v = static_cast<double>(chip->value());
    stake.image = t.images().find(chipImageName(c));
    // No balance check: the balance may fall below zero.
    state().diemluu -= v;
    datdiem += v;
    stake.counter(c, symbol_) += 1;
    stake.bayvex = x;
    stake.bayvey = y;
    stake.setTimer(Tien::kFlightTimer, 1);
    stake.angle = static_cast<double>(t.random().integer(0, 360));
}

void Square::dumpFields(nlohmann::json& out) const {
    out["datdiem"] = datdiem;
}

} // namespace six
