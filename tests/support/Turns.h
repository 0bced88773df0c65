// Drives turns through the real table in the tests: the button, the bowl, the squares and the
// chips; shake and land, stakes, the open press after the reveal lock, and the waits until every
// chip has ended and the button takes a shake again.
#pragma once

#include "runtime/IniFile.h"
#include "support/TableFixture.h"
#include "turn/ChipButton.h"
#include "turn/Square.h"
#include "turn/diabay.h"
#include "turn/mosoc.h"
#include "turn/tien.h"
#include "turn/xocroidat.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace six::test {

inline Mosoc& button(TableRig& rig) {
    return rig.table().the<Mosoc>(Kind::mosoc);
}
inline Diabay& bowl(TableRig& rig) {
    return rig.table().the<Diabay>(Kind::diabay);
}
inline Square& square(TableRig& rig, Symbol s) {
    return Square::of(rig.table(), s);
}
inline std::vector<Tien*> chips(TableRig& rig) {
    std::vector<Tien*> out;
    rig.world().each(Kind::tien, [&](Entity& e) { out.push_back(static_cast<Tien*>(&e)); });
    return out;
}

// The button is the open button: the bowl has landed and the arrival work has run.
inline bool landed(TableRig& rig) {
    return button(rig).opens() && button(rig).trinhtu == 1;
}

// Presses the shake button and runs until the bowl has landed. Returns the frames that took; 0
// when it did not land within the limit (a refused shake) or a table restart took the turn away.
inline int shakeAndLand(TableRig& rig, int limit = 30) {
    const int restarts = rig.table().restarts();
    rig.press(Kind::mosoc);
    for (int frames = 1; frames <= limit; ++frames) {
        rig.run();
        if (rig.table().restarts() != restarts)
            return 0;
        if (landed(rig))
            return frames;
    }
    return 0;
}

// Replaces the turn's result with the three given faces.
inline void forceDice(TableRig& rig, std::array<Symbol, kDiceCount> faces) {
    for (int d = 0; d < kDiceCount; ++d)
        for (Symbol s : kSymbols)
            rig.state().flag(d, s) = faces[static_cast<size_t>(d)] == s ? 1 : 0;
}

// Selects a chip and releases over a square `times` times, one release a frame.
inline void stake(TableRig& rig, Kind chip, Symbol s, int times = 1) {
    rig.press(chip);
    rig.run();
    for (int i = 0; i < times; ++i) {
        rig.release(squareKind(s));
        rig.run();
    }
}
inline void stakeOn(TableRig& rig, int chipIndex, Symbol s) {
    stake(rig, chipKind(chipIndex), s);
}

// Waits out the reveal lock and presses open; true when the press opened the bowl.
inline bool openAfterLock(TableRig& rig) {
    rig.run(Mosoc::kLockFrames + 1);
    rig.press(Kind::mosoc);
    rig.run();
    return button(rig).trinhtu == 0;
}

// Runs until no chip is left; false when some are still there after the limit.
inline bool runUntilNoChips(TableRig& rig, int limit = 3000) {
    for (int f = 0; f < limit && rig.world().exists(Kind::tien); ++f)
        rig.run();
    return !rig.world().exists(Kind::tien);
}

// Runs until the bowl is home and the button takes a shake again; false after the limit.
inline bool runUntilReadyToShake(TableRig& rig, int limit = 300) {
    for (int f = 0; f < limit && !button(rig).shakes(); ++f)
        rig.run();
    return button(rig).shakes() && button(rig).trinhtu == 0;
}

inline double balanceOnDisk(TableRig& rig) {
    IniFile ini;
    ini.open(rig.saveFile());
    return ini.readNumber("1", "diem", -12345);
}

// What the open press pays back on the squares' totals: n + 1 times the stake on a symbol shown
// n times.
inline double payoutOf(TableRig& rig) {
    double paid = 0;
    for (Symbol s : kSymbols)
        if (const int n = rig.state().shown(s); n > 0)
            paid += (n + 1) * Square::of(rig.table(), s).datdiem;
    return paid;
}

} // namespace six::test
