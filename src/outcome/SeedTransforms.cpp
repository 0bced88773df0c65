// The check-value transforms: a quadratic for the first two digits, an affine map for the last
// six. Both climb strictly over their domain, so each has an inverse that rounding recovers.
#include "outcome/SeedTransforms.h"

#include <cmath>

namespace six {

namespace {

// A1 = n² + 7n + 311.
constexpr double kFirstLinear = 7;
constexpr double kFirstConstant = 311;
// A2's number = 7m + 1357913.
constexpr double kSecondFactor = 7;
constexpr double kSecondConstant = 1357913;

double withinOrZero(double part, int lo, int hi) {
    return std::isfinite(part) && part >= lo && part <= hi ? part : 0;
}

} // namespace

double firstPartTransform(double part) {
    return part * part + kFirstLinear * part + kFirstConstant;
}

double firstPartInverse(double stored) {
    // The root of n² + 7n + (311 − A1) = 0 that is not negative.
    const double disc = kFirstLinear * kFirstLinear - 4 * (kFirstConstant - stored);
    if (!std::isfinite(disc) || disc < 0)
        return 0;
    const double part = std::round((std::sqrt(disc) - kFirstLinear) / 2);
    return withinOrZero(part, kFirstPartMin, kFirstPartMax);
}

double secondPartTransform(double part) {
    return kSecondFactor * part + kSecondConstant;
}

double secondPartInverse(double stored) {
    const double part = std::round((stored - kSecondConstant) / kSecondFactor);
    return withinOrZero(part, kSecondPartMin, kSecondPartMax);
}

} // namespace six
