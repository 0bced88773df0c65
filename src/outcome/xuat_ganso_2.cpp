// The output-rank refresh: giatri_ra = tao_day + date term; its permutation index picks the
// ranks in lexicographic numbering.
#include "outcome/xuat_ganso_2.h"

#include "common/GameState.h"
#include "outcome/MappingIndex.h"
#include "outcome/abcdef_ra.h"
#include "runtime/Clock.h"

namespace six {

void xuat_ganso_2(GameState& state, const Clock& clock) {
    const double giatri_ra = state.tao_day + dateTerm(clock.local(), kOutputYearOffset);
    abcdef_ra(state, permutationIndex(giatri_ra));
}

} // namespace six
