// The whole-number text of the HUD's figures.
#include "presentation/WholeNumberText.h"

#include "runtime/NumberText.h"

#include <cmath>

namespace six {

std::string wholeNumberText(double value) {
    // Adding zero makes the -0 that rounds out of -0.4 a 0.
    const double rounded = std::round(value) + 0.0;
    return wholeDigitsText(rounded);
}

} // namespace six
