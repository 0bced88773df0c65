// The whole-number text of the HUD's figures.
#include "presentation/WholeNumberText.h"

#include "runtime/NumberText.h"

#include <cmath>

namespace six {

std::string wholeNumberText(double value) {
    // Adding zero makes the -0 that rounds out of -0.4 a 0.
    const double rounded = std::round(value) + 0.0;
    // The one minus sign of the table, the true one, as in the turn's results.
    if (rounded < 0)
        return "\u2212" + wholeDigitsText(-rounded);
    return wholeDigitsText(rounded);
}

} // namespace six
