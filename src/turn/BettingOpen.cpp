// The betting-open test: the shake button at home and the bowl exactly on the plate.
#include "turn/BettingOpen.h"

#include "turn/mosoc.h"

namespace six {

bool bettingOpen(const TableAccess& table) {
    const Mosoc& button = table.the<Mosoc>(Kind::mosoc);
    const Entity& bowl = table.the(Kind::diabay);
    const Entity& plate = table.the(Kind::diaduoi);
    // The bowl leaves the plate only in the update after an open press, so a release handled
    // after that press in the same frame would still find it there: the button's step closes
    // betting at the press itself.
    return button.trinhtu == 1 && button.x == button.toax && bowl.x == plate.x && bowl.y == plate.y;
}

} // namespace six
