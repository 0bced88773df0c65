// What both mapping refreshes share: the date term, the year offsets and the permutation index
// taken from a mixing value.
#pragma once

#include "runtime/Clock.h"

#include <array>
#include <optional>

namespace six {

// Subtracted from the year (after the hour) in the input-weight and the output-rank refresh.
inline constexpr int kInputYearOffset = 37;
inline constexpr int kOutputYearOffset = 53;

using Ordering = std::array<int, 6>;

// (D + H − 1) × (M + H − 1) × (Y − H − offset).
double dateTerm(const LocalTime& t, int yearOffset);
// frac(mixing / 720) × 720, rounded to the nearest integer, plus 1: (mixing mod 720) + 1 for a
// whole non-negative mixing value; frac keeps the sign, so a negative one gives 1 or less.
double permutationIndex(double mixing);
// The ordering numbered index (1 to 720) in lexicographic order, a most significant; nothing
// for an index outside 1 to 720 or not whole.
std::optional<Ordering> lexicographicOrdering(double index);

} // namespace six
