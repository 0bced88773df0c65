// Group sums of the bit table and the number their digits form.
#include "outcome/SeedDigits.h"

#include "runtime/IniFile.h"

namespace six {

std::string seedDigitString(const SeedBits& bits) {
    std::string digits;
    for (const auto& group : bits) {
        double sum = 0;
        for (double bit : group)
            sum += bit;
        digits += formatNumber(sum);
    }
    return digits;
}

std::optional<double> seedNumber(const SeedBits& bits) {
    return parseNumber(seedDigitString(bits));
}

} // namespace six
