// Sine, cosine and the angle of a vector, computed by our own code with one fixed order of plain
// double operations, so a replay gives the same numbers to the last bit on every target and
// standard library. Each is within an ulp of the true value (see PortableMath.cpp for the ranges).
#pragma once

namespace six::math {

// The sine and cosine of x radians; sin(-x) is -sin(x) and cos(-x) is cos(x) exactly.
double sin(double x);
double cos(double x);

// The angle of (x, y) in radians, in [-pi, pi], as the C library's atan2 (the same zeros,
// infinities and NaNs); atan2(-y, x) is -atan2(y, x) exactly.
double atan2(double y, double x);

} // namespace six::math
