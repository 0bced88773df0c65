// The output-rank refresh: giatri_ra = tao_day + date term; its permutation index picks the
// ranks in lexicographic numbering.
#include "outcome/xuat_ganso_2.h"

#include "core/Table.h"
#include "outcome/MappingIndex.h"
#include "outcome/abcdef_ra.h"

namespace six {

void xuat_ganso_2(Table& table) {
    const double giatri_ra =
        table.state().tao_day + dateTerm(table.clock().local(), kOutputYearOffset);
    abcdef_ra(table.state(), permutationIndex(giatri_ra));
}

} // namespace six
