// The avoid mode: no die shows the hidden symbol; a draw of the hidden rank is drawn again.
#pragma once

#include "core/GameState.h"

namespace six {

class Table;

void khong_trung(Table& table, const PerSymbol& weights);

} // namespace six
