// The outcome generator's entry: fixes the three dice of a turn under the hit/miss schedule.
#pragma once

#include "core/GameState.h"

namespace six {

class Table;

// Called once at every landing of the bowl with the input weights in the order ganbau, gancua,
// gantom, ganca, gannai, ganga.
void xoc(Table& table, const PerSymbol& weights);

} // namespace six
