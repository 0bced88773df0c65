// The date term, the permutation index and the lexicographic numbering of the 720 orderings.
#include "outcome/MappingIndex.h"

#include <cmath>

namespace six {

double dateTerm(const LocalTime& t, int yearOffset) {
    const double d = t.day, m = t.month, y = t.year, h = t.hour;
    return (d + h - 1) * (m + h - 1) * (y - h - yearOffset);
}

double permutationIndex(double mixing) {
    // fmod is frac(x / 720) × 720 computed exactly, with the sign of x.
    return std::round(std::fmod(mixing, 720.0)) + 1;
}

std::optional<Ordering> lexicographicOrdering(double index) {
    if (!(index >= 1 && index <= 720) || index != std::floor(index))
        return std::nullopt;
    // index − 1 in the factorial number system, places 120, 24, 6, 2, 1: each digit picks among
    // the values not used yet.
    int rest = static_cast<int>(index) - 1;
    std::array<int, 6> unused = {1, 2, 3, 4, 5, 6};
    int left = 6;
    Ordering out{};
    int place = 120;
    for (int i = 0; i < 6; ++i) {
        const int pick = rest / place;
        rest %= place;
        out[static_cast<size_t>(i)] = unused[static_cast<size_t>(pick)];
        for (int k = pick; k + 1 < left; ++k)
            unused[static_cast<size_t>(k)] = unused[static_cast<size_t>(k + 1)];
        --left;
        if (left > 0)
            place /= left;
    }
    return out;
}

} // namespace six
