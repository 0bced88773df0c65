// The betting-open test: the shake button at home and the bowl exactly on the plate.
#include "betting/bettingOpen.h"

#include "core/Table.h"
#include "core/mosoc.h"

namespace six {

bool bettingOpen(const Table& table) {
    const Mosoc& button = table.the<Mosoc>(Kind::mosoc);
    const Entity& bowl = table.the(Kind::diabay);
    const Entity& plate = table.the(Kind::diaduoi);
    return button.x == button.toax && bowl.x == plate.x && bowl.y == plate.y;
}

} // namespace six
