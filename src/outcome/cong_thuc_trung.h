// The force mode: die raxoay shows the hidden symbol; the other two dice are free.
#pragma once

#include "core/GameState.h"

namespace six {

class Table;

void cong_thuc_trung(Table& table, const PerSymbol& weights);

} // namespace six
