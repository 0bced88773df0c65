// Our own addition, presentation only: when the save file could not be read and was kept
// aside, the table says so and names the copy, for as long as the game runs. A player in a
// window never reads the terminal. Made only when it happens, so no other game has it.
#pragma once

#include "common/TableEntity.h"

namespace six {

class SaveKept final : public TableEntity {
public:
    SaveKept();

    // "SAVE UNREADABLE", "KEPT AS" and the copy's name, over the plate.
    void onDraw(Canvas& canvas) override;
};

} // namespace six
