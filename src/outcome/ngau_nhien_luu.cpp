// The plain mode: the hidden rank is ignored.
#include "outcome/ngau_nhien_luu.h"

#include "core/Table.h"
#include "outcome/OutcomeFrame.h"

namespace six {

void ngau_nhien_luu(Table& table, const PerSymbol& weights) {
    DiceRanks ranks{};
    for (int& rank : ranks)
        rank = drawRank(table.random());
    applyResult(table.state(), weights, ranks);
}

} // namespace six
