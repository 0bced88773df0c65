// The input-weight refresh: giatri = B + date term, B the number that the bit table's group
// sums spell; its permutation index picks the weights.
#include "outcome/xuat_ganso.h"

#include "core/Table.h"
#include "core/toado.h"
#include "outcome/MappingIndex.h"
#include "outcome/SeedDigits.h"
#include "outcome/abcdef.h"

namespace six {

void xuat_ganso(Table& table, const Toado& controller) {
    // Edited bits whose sums do not spell a number leave the weights as they are.
    const auto base = seedNumber(controller.bits);
    if (!base)
        return;
    const double giatri = *base + dateTerm(table.clock().local(), kInputYearOffset);
    abcdef(table.state(), permutationIndex(giatri));
}

} // namespace six
