// Our own addition, presentation only: while the last balance write failed (a full disk, a folder
// that cannot be written), a small "NOT SAVED" mark shows under the balance, until a write
// succeeds again. A player in a window never reads the terminal.
#pragma once

#include "common/TableEntity.h"

namespace six {

class SaveMark final : public TableEntity {
public:
    SaveMark();

    // The mark under the balance while the save file holds an older balance than the table.
    void onDraw(Canvas& canvas) override;
};

} // namespace six
