// The plain mode: three unconstrained dice, each drawn after a reseed.
#pragma once

#include "core/GameState.h"

namespace six {

class Table;

void ngau_nhien_luu(Table& table, const PerSymbol& weights);

} // namespace six
