// The avoid mode: each die is drawn on its own until it misses the hidden rank, so it takes
// one of the other five with equal chance; repeats among the dice are allowed. A hidden rank of
// 0 rejects nothing.
#include "outcome/khong_trung.h"

#include "core/Table.h"
#include "outcome/OutcomeFrame.h"

namespace six {

void khong_trung(Table& table, const PerSymbol& weights) {
    const double hidden = table.state().racongi;
    DiceRanks ranks{};
    for (int& rank : ranks) {
        rank = drawRank(table.random());
        while (rank == hidden)
            rank = drawRank(table.random());
    }
    applyResult(table.state(), weights, ranks);
}

} // namespace six
