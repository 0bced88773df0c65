// The output ranks by permutation index.
#include "outcome/abcdef_ra.h"

#include "common/GameState.h"
#include "outcome/MappingIndex.h"

namespace six {

void abcdef_ra(GameState& state, double index) {
    const auto ordering = lexicographicOrdering(index);
    if (!ordering)
        return;
    for (Symbol s : kSymbols)
        state.gan_ra[idx(s)] = (*ordering)[idx(s)];
}

} // namespace six
