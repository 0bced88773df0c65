// The whole-number text of the HUD's figures.
#include "presentation/wholeNumberText.h"

#include "runtime/NumberText.h"

#include <cmath>

namespace six {

std::string wholeNumberText(double value) {
    // Adding zero turns the -0 that rounds out of -0.4 into 0.
    const double rounded = std::round(value) + 0.0;
    return wholeDigitsText(rounded);
}

} // namespace six
