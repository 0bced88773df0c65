// The output ranks by permutation index: the lexicographic numbering of the 720 orderings.
#pragma once

namespace six {

struct GameState;

// Assigns the ordering numbered index to ganbau_ra ... ganga_ra; an index outside 1 to 720 or
// not whole assigns nothing.
void abcdef_ra(GameState& state, double index);

} // namespace six
