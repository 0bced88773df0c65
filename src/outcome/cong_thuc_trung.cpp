// The force mode: raxoay (1 to 3) is drawn first; that die takes the hidden rank in place of
// its draw. Before the first result (hidden rank 0) it keeps its draw.
#include "outcome/cong_thuc_trung.h"

#include "outcome/OutcomeFrame.h"
#include "runtime/Random.h"

namespace six {

void cong_thuc_trung(GameState& state, Random& random, HitSchedule& bowl,
                     const PerSymbol& weights) {
    random.reseed();
    bowl.raxoay = static_cast<double>(random.integer(1, 3));
    const double hidden = state.racongi;
    DiceRanks ranks{};
    for (int d = 0; d < kDiceCount; ++d) {
        ranks[static_cast<size_t>(d)] = drawRank(random);
        if (d + 1 == bowl.raxoay && hidden != 0)
            ranks[static_cast<size_t>(d)] = static_cast<int>(hidden);
    }
    applyResult(state, weights, ranks);
}

} // namespace six
