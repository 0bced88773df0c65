// What the presentation extras watch of a turn: the shake and the open press, seen from the
// record's dungquay (0 from the shake press, 1 from the open press), one frame after they happen.
// It reads the record only, so it changes nothing of the game.
#pragma once

#include "common/GameState.h"

namespace six {

class TurnWatch {
public:
    enum class Event { None, Shake, Open };

    // Called once a frame with the record as it stands.
    Event look(const GameState& st) {
        const double now = st.dungquay;
        const double before = last_;
        last_ = now;
        if (before == 1 && now == 0)
            return Event::Shake;
        if (before == 0 && now == 1)
            return Event::Open;
        return Event::None;
    }
    // True from the shake press to the open press.
    bool turnUnderWay() const { return last_ == 0; }

private:
    double last_ = 1; // the state controller starts a table with dungquay 1
};

} // namespace six
