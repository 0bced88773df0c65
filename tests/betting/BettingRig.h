// Small helpers for driving turns through the real table in the betting tests.
#pragma once

#include "betting/ChipButton.h"
#include "betting/Square.h"
#include "betting/tien.h"
#include "core/diabay.h"
#include "core/mosoc.h"
#include "core/xocroidat.h"
#include "runtime/IniFile.h"
#include "support/TableFixture.h"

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

// Presses the shake button and runs until the arrival work has turned it into the open button.
// Returns the frames that took (0 when the shake was refused within 10 frames).
inline int shakeAndLand(TableRig& rig) {
    rig.press(Kind::mosoc);
    for (int frames = 1; frames <= 10; ++frames) {
        rig.run();
        if (button(rig).frame == 0 && button(rig).trinhtu == 1)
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

// Runs until no chip is left or the limit is reached; returns the frames run.
inline int runUntilNoChips(TableRig& rig, int limit) {
    int frames = 0;
    while (rig.world().exists(Kind::tien) && frames < limit) {
        rig.run();
        ++frames;
    }
    return frames;
}

inline double balanceOnDisk(TableRig& rig) {
    IniFile ini;
    ini.open(rig.saveFile());
    return ini.readNumber("1", "diem", -12345);
}

} // namespace six::test
