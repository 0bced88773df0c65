// The avoid mode: no die shows the hidden symbol; a draw of the hidden rank is drawn again.
#pragma once

#include "common/GameState.h"

namespace six {

class Random;

void khong_trung(GameState& state, Random& random, const PerSymbol& weights);

} // namespace six
