// The shake/open button: the shake and open presses, the bowl's steps, the reveal lock and the
// shake-first notice.
#include "turn/mosoc.h"

#include "sound/SoundId.h"
#include "turn/Payout.h"
#include "turn/Square.h"
#include "turn/diabay.h"
#include "turn/tien.h"
#include "turn/xocroidat.h"

#include <nlohmann/json.hpp>

namespace six {

void Mosoc::onCreate() {
    toax = x;
    showShake();
}

void Mosoc::onUpdate() {
    Diabay& bowl = table().the<Diabay>(Kind::diabay);
    // The bowl moves only while both of its coordinates differ from those of its target.
    auto stepTo = [&](Vec2 target) {
        if (bowl.x != target.x && bowl.y != target.y)
            bowl.stepToward(target, kBowlStep);
    };
    if (trinhtu == 1 && shakes())
        stepTo(table().the(Kind::diaduoi).pos());
    if (trinhtu == 0 && opens())
        stepTo(bowl.home());
}

void Mosoc::onTimer(int timer) {
    if (timer == kLockTimer)
        state().chomo = 0;
    else if (timer == kNoticeTimer)
        showNotice();
}

void Mosoc::showNotice() {
    // One notice at a time: a refusal while it is up shows it afresh instead of adding another.
    if (Entity* shown = world().first(Kind::xocroidat)) {
        static_cast<Xocroidat*>(shown)->showAgain();
        return;
    }
    table().spawn(Kind::xocroidat, kNoticeSpot.x, kNoticeSpot.y);
}

void Mosoc::onPointerPress() {
    // The open test first: an accepted open press leaves the button showing "open" until the
    // bowl is home, so no press does both.
    if (!openPress())
        shakePress();
}

bool Mosoc::openPress() {
    GameState& st = state();
    if (!opens() || trinhtu != 1 || st.chomo != 0)
        return false;
    TableAccess& t = table();
    st.dungquay = 1;
    t.the(Kind::diabay).frame = 0;
    t.audio().play(soundName(SoundId::c_mo), kSoundPriority, false);
    trinhtu = 0;
    // Every chip on the table plays the payout one frame later.
    world().each(Kind::tien, [](Entity& chip) { chip.setTimer(Tien::kPayoutTimer, 1); });
    // Each square gives back its multiplier times its stake (turn/Payout.h).
    for (Symbol s : kSymbols)
        st.diemluu += payoutMultiplier(st.shown(s)) * Square::of(t, s).datdiem;
    // Written on every open press, staked or not; a failed write keeps the old file.
    t.save().writeBalance(st.diemluu);
    return true;
}

bool Mosoc::shakePress() {
    GameState& st = state();
    // Any chip on the table, moving or at rest, holds the next shake back.
    if (!shakes() || trinhtu != 0 || world().exists(Kind::tien))
        return false;
    TableAccess& t = table();
    t.audio().play(soundName(SoundId::c_soc), kSoundPriority, false);
    st.dungquay = 0;
    trinhtu = 1;
    for (Symbol s : kSymbols) {
        Square::of(t, s).datdiem = 0;
        Square::of(t, s).piled = 0; // our own presentation: the piles start again
    }
    return true;
}

void Mosoc::dumpFields(nlohmann::json& out) const {
    out["toax"] = toax;
    out["trinhtu"] = trinhtu;
}

} // namespace six
