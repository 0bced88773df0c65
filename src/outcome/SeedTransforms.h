// The pair of check-value transforms of the seed store: the writer of the store and the
// integrity check both use these, so a store written with any other pair fails the check.
#pragma once

namespace six {

// The number formed by the seed's first two digits, 0 to 99.
inline constexpr int kFirstPartMin = 0;
inline constexpr int kFirstPartMax = 99;
// The number formed by its last six digits; the third digit is never 0.
inline constexpr int kSecondPartMin = 100000;
inline constexpr int kSecondPartMax = 999999;

// "A1" from the first part.
double firstPartTransform(double part);
// The first part back from "A1": the inverse, rounded to the nearest integer; 0 when the
// value lies outside what the transform yields.
double firstPartInverse(double stored);

// The number whose decimal text goes into "A2" (as Base64), from the second part.
double secondPartTransform(double part);
// The second part back: the inverse, rounded; 0 outside the transform's range.
double secondPartInverse(double stored);

} // namespace six
