// The plain mode: the hidden rank is ignored.
#include "outcome/ngau_nhien_luu.h"

#include "outcome/OutcomeFrame.h"
#include "runtime/Random.h"

namespace six {

void ngau_nhien_luu(GameState& state, Random& random, const PerSymbol& weights) {
    DiceRanks ranks{};
    for (int& rank : ranks)
        rank = drawRank(random);
    applyResult(state, weights, ranks);
}

} // namespace six
