// The common frame of the outcome modes.
#include "outcome/OutcomeFrame.h"

#include "runtime/Random.h"

#include <cmath>

namespace six {

int drawRank(Random& random) {
    random.reseed();
    return static_cast<int>(random.integer(1, 6));
}

void applyResult(GameState& state, const PerSymbol& weights, const DiceRanks& ranks) {
    // The loop below only sets flags to 1, so the last turn's would linger without this.
    for (auto& die : state.flags)
        die.fill(0);
    for (int d = 0; d < kDiceCount; ++d)
        for (Symbol s : kSymbols)
            if (state.gan_ra[idx(s)] == ranks[static_cast<size_t>(d)])
                state.flag(d, s) = 1;
    state.tongbaucua = 0;
    for (Symbol s : kSymbols) {
        state.counts[idx(s)] = state.shown(s);
        // Counts 2 and 1 on weights 5 and 4 add up to 14, so racongi becomes 2.
        state.tongbaucua += weights[idx(s)] * state.counts[idx(s)];
    }
    // A remainder of 0 is rank 6.
    const double rest = std::fmod(state.tongbaucua, 6.0);
    // Replaces the hidden rank, which cong_thuc_trung and khong_trung read before they call here.
    state.racongi = rest == 0 ? 6 : rest;
}

} // namespace six
