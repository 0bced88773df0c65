// The frame that the three outcome modes share: dice ranks to die flags, counts, the weighted
// sum tongbaucua and the next hidden rank racongi.
#pragma once

#include "common/GameState.h"

#include <array>

namespace six {

class Random;

using DiceRanks = std::array<int, kDiceCount>;

// Reseeds, then draws a rank from 1 to 6: every draw of the modes goes through here.
int drawRank(Random& random);
// Sets the result from one rank per die: each die shows the symbol whose output rank equals
// its rank; then the counts, tongbaucua with the given weights, and racongi.
void applyResult(GameState& state, const PerSymbol& weights, const DiceRanks& ranks);

} // namespace six
