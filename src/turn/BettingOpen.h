// The betting-open test shared by the squares and the flying chips.
#pragma once

namespace six {

class TableAccess;

// Betting is open while the shake button stands at its home x, the bowl lies exactly on the
// plate and the turn has not been opened: from the bowl's landing until the open press.
bool bettingOpen(const TableAccess& table);

} // namespace six
