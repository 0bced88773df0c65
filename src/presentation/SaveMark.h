// Our own addition, presentation only: while the last balance write failed (a full disk, a folder
// that cannot be written) or while the data folder is kept nowhere (a page whose browser keeps
// none of its stores), a small "NOT SAVED" mark shows under the balance, until a write succeeds
// again or a store keeps the folder again. A player in a window never reads the terminal.
#pragma once

#include "common/TableEntity.h"

namespace six {

class SaveMark final : public TableEntity {
public:
    SaveMark();

    // The mark under the balance while the save file holds an older balance than the table, or
    // while the save file itself is not kept.
    void onDraw(Canvas& canvas) override;
};

} // namespace six
