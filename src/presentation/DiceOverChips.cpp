// The dice over the flying chips.
#include "presentation/DiceOverChips.h"

#include "presentation/Die.h"

namespace six {

// Draws the three dice from the position, frame, angle, scale and alpha their own entities hold,
// under the same test that makes Die::onDraw skip its drawing.
DiceOverChips::DiceOverChips() : TableEntity(Kind::DiceOverChips) {
    depth = kDepth;
}

void DiceOverChips::onDraw(Canvas& canvas) {
    if (!diceOverChips(table()))
        return;
    for (Kind k : {Kind::x1, Kind::x2, Kind::x3}) {
        const Entity& die = table().the(k);
        if (die.visible && die.image != kNoImage)
            canvas.drawImage({die.image, die.frame, die.x, die.y, die.angle, die.scale, die.alpha});
    }
}

} // namespace six
