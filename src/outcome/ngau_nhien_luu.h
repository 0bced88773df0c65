// The plain mode: three unconstrained dice, each drawn after a reseed.
#pragma once

#include "common/GameState.h"

namespace six {

class Random;

void ngau_nhien_luu(GameState& state, Random& random, const PerSymbol& weights);

} // namespace six
