// The input weights by permutation index. The index is first stepped through the numbers 1 to
// 720 by a stride prime to 720 (so every index lands on a different number), then the ordering
// of that number is read back to front: ganbau takes its last value, ganga its first.
#include "outcome/abcdef.h"

#include "common/GameState.h"

#include <cmath>

namespace six {

namespace {

constexpr int kStride = 409; // prime, so no factor in common with 720
constexpr int kShift = 233;

} // namespace

std::optional<Ordering> inputOrdering(double index) {
    if (!(index >= 1 && index <= 720) || index != std::floor(index))
        return std::nullopt;
    const int stepped = (kStride * (static_cast<int>(index) - 1) + kShift) % 720 + 1;
    const auto forward = lexicographicOrdering(stepped);
    if (!forward)
        return std::nullopt;
    Ordering out{};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = (*forward)[out.size() - 1 - i];
    return out;
}

void abcdef(GameState& state, double index) {
    const auto ordering = inputOrdering(index);
    if (!ordering)
        return;
    for (Symbol s : kSymbols)
        state.gan[idx(s)] = (*ordering)[idx(s)];
}

} // namespace six
