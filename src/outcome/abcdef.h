// The input weights by permutation index: a fixed bijection of its own from 1-720 onto the
// orderings, unlike the output ranks' numbering.
#pragma once

#include "outcome/MappingIndex.h"

#include <optional>

namespace six {

struct GameState;

// The ordering that the input weights take for an index; nothing outside 1 to 720 or not whole.
std::optional<Ordering> inputOrdering(double index);
// Assigns inputOrdering(index) to ganbau ... ganga; an index it has no ordering for assigns
// nothing.
void abcdef(GameState& state, double index);

} // namespace six
