// The input-weight refresh: giatri = B + date term, B the number that the bit table's group
// sums spell; its permutation index picks the weights.
#include "outcome/xuat_ganso.h"

#include "common/GameState.h"
#include "outcome/MappingIndex.h"
#include "outcome/SeedDigits.h"
#include "outcome/abcdef.h"
#include "runtime/Clock.h"

namespace six {

void xuat_ganso(GameState& state, const Clock& clock, const SeedBits& bits) {
    // Edited bits whose sums do not spell a number leave the weights as they are.
    const auto base = seedNumber(bits);
    if (!base)
        return;
    const double giatri = *base + dateTerm(clock.local(), kInputYearOffset);
    abcdef(state, permutationIndex(giatri));
}

} // namespace six
