// The marker on the selected chip button: follows the selection every frame.
#include "turn/trumtien.h"

#include "turn/ChipButton.h"

namespace six {

void Trumtien::onUpdate() {
    // Every selected button in rack order; the selection keeps exactly one.
    for (int c = 0; c < kChipCount; ++c)
        world().each(chipKind(c), [&](Entity& b) {
            if (static_cast<ChipButton&>(b).click == 1)
                setPos(b.pos());
        });
}

} // namespace six
