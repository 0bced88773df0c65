// The whole-number text of the HUD's figures.
#include "presentation/wholeNumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace six {

std::string wholeNumberText(double value) {
    // Adding zero turns the -0 that rounds out of -0.4 into 0.
    const double rounded = std::round(value) + 0.0;
    // The largest double has 309 digits.
    std::array<char, 320> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), rounded, std::chars_format::fixed, 0);
    return std::string(text.data(), written.ptr);
}

} // namespace six
