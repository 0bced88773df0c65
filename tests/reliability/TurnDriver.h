// Drives whole turns through the real table for the reliability checks: shake and land, stakes,
// the open press after the reveal lock, and the wait until every chip has ended.
#pragma once

#include "betting/Square.h"
#include "core/mosoc.h"
#include "support/TableFixture.h"

namespace six::test {

inline const Mosoc& shakeButton(TableRig& rig) {
    return rig.table().the<Mosoc>(Kind::mosoc);
}

// The button is the open button: the bowl has landed and the arrival work has run.
inline bool landed(TableRig& rig) {
    return shakeButton(rig).frame == 0 && shakeButton(rig).trinhtu == 1;
}

// Presses the shake button and runs until the bowl has landed; false when it did not within
// the limit (or a table restart took the turn away).
inline bool shakeAndLand(TableRig& rig, int limit = 30) {
    const int restarts = rig.table().restarts();
    rig.press(Kind::mosoc);
    for (int f = 0; f < limit; ++f) {
        rig.run();
        if (rig.table().restarts() != restarts)
            return false;
        if (landed(rig))
            return true;
    }
    return false;
}

// Selects a chip button and releases over a square, one frame each.
inline void stakeOn(TableRig& rig, int chipIndex, Symbol s) {
    rig.press(chipKind(chipIndex));
    rig.run();
    rig.release(squareKind(s));
    rig.run();
}

// Waits out the reveal lock and presses open; true when the press opened the bowl.
inline bool openAfterLock(TableRig& rig) {
    rig.run(Mosoc::kLockFrames + 1);
    rig.press(Kind::mosoc);
    rig.run();
    return shakeButton(rig).trinhtu == 0;
}

// Runs until no chip is left; false when some are still there after the limit.
inline bool runUntilNoChips(TableRig& rig, int limit = 3000) {
    for (int f = 0; f < limit && rig.world().exists(Kind::tien); ++f)
        rig.run();
    return !rig.world().exists(Kind::tien);
}

// Runs until the bowl is home and the button takes a shake again; false after the limit.
inline bool runUntilReadyToShake(TableRig& rig, int limit = 300) {
    for (int f = 0; f < limit && shakeButton(rig).frame != 1; ++f)
        rig.run();
    return shakeButton(rig).frame == 1 && shakeButton(rig).trinhtu == 0;
}

} // namespace six::test
