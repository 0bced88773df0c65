// The whole-number text of the HUD's figures: the balance and the serial seed.
#pragma once

#include <string>

namespace six {

// The value rounded half away from zero, in plain decimal digits with a true minus sign (U+2212)
// when it is negative: "999", "−7", "0" (never "−0"). Any finite value is written in full, so a
// figure too large for a 64-bit integer keeps its sign and its digits.
std::string wholeNumberText(double value);

} // namespace six
