// The avoid mode: each die is drawn on its own until it misses the hidden rank, so it takes
// one of the other five with equal chance; repeats among the dice are allowed. A hidden rank of
// 0 rejects nothing.
#include "outcome/khong_trung.h"

#include "outcome/OutcomeFrame.h"
#include "runtime/Random.h"

namespace six {

void khong_trung(GameState& state, Random& random, const PerSymbol& weights) {
    const double hidden = state.racongi;
    DiceRanks ranks{};
    for (int& rank : ranks) {
        rank = drawRank(random);
        while (rank == hidden)
            rank = drawRank(random);
    }
    applyResult(state, weights, ranks);
}

} // namespace six
