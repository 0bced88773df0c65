// Sine and cosine rounded correctly but in the rarest cases: the argument brought into
// [-pi/4, pi/4] against pi/2 in three parts, and the Taylor series summed, in double-double
// arithmetic (about 106 bits), then rounded once to a double.
#include "runtime/Maths.h"

#include <cmath>

namespace six {

namespace {

// A number as the unevaluated sum hi + lo, |lo| at most half an ulp of hi.
struct Wide {
    double hi;
    double lo;
};

Wide quickSum(double a, double b) { // |a| >= |b|
    const double s = a + b;
    return {s, b - (s - a)};
}

Wide sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Dekker's split and exact product: no fused multiply-add is needed.
Wide product(double a, double b) {
    constexpr double kSplit = 134217729.0; // 2^27 + 1
    const double p = a * b;
    const double ca = kSplit * a, cb = kSplit * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

Wide add(Wide a, Wide b) {
    Wide s = sum(a.hi, b.hi);
    const Wide t = sum(a.lo, b.lo);
    s.lo += t.hi;
    s = quickSum(s.hi, s.lo);
    s.lo += t.lo;
    return quickSum(s.hi, s.lo);
}

Wide neg(Wide a) {
    return {-a.hi, -a.lo};
}

Wide mul(Wide a, Wide b) {
    Wide p = product(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return quickSum(p.hi, p.lo);
}

Wide div(Wide a, double b) {
    const double q = a.hi / b;
    const Wide p = product(q, b);
    const double rest = ((a.hi - p.hi) - p.lo) + a.lo;
    return quickSum(q, rest / b);
}

// pi/2 in three parts, 159 bits in all.
constexpr double kHalfPi1 = 0x1.921fb54442d18p0;
constexpr double kHalfPi2 = 0x1.1a62633145c07p-54;
constexpr double kHalfPi3 = -0x1.f1976b7ed8fbcp-110;

// Past this the reduction against pi/2 in three parts loses bits; the table's angles stay far
// below it.
constexpr double kLargest = 0x1p30;

// x - k pi/2, with k the nearest whole number to x / (pi/2).
Wide reduce(double x, long long& k) {
    const double n = std::nearbyint(x * 0x1.45f306dc9c883p-1); // 2/pi
    k = static_cast<long long>(n);
    Wide r = sum(x, -product(n, kHalfPi1).hi);
    r = add(r, neg({0, product(n, kHalfPi1).lo}));
    r = add(r, neg(product(n, kHalfPi2)));
    r = add(r, neg(product(n, kHalfPi3)));
    return r;
}

// sin r and cos r for |r| <= pi/4 (a little more is fine), by their Taylor series.
void sineCosine(Wide r, Wide& s, Wide& c) {
    const Wide r2 = mul(r, r);
    Wide term = r;
    s = r;
    for (int n = 1; n < 30 && std::fabs(term.hi) > 0x1p-120; ++n) {
        term = div(mul(term, neg(r2)), static_cast<double>((2 * n) * (2 * n + 1)));
        s = add(s, term);
    }
    term = {1, 0};
    c = term;
    for (int n = 1; n < 30 && std::fabs(term.hi) > 0x1p-120; ++n) {
        term = div(mul(term, neg(r2)), static_cast<double>((2 * n - 1) * (2 * n)));
        c = add(c, term);
    }
}

double sineOrCosine(double x, bool cosineWanted) {
    if (!(std::fabs(x) < kLargest))
        return cosineWanted ? std::cos(x) : std::sin(x); // NaN, infinities, the far too large
    if (x == 0)
        return cosineWanted ? 1.0 : x;
    long long k = 0;
    const Wide r = reduce(x, k);
    Wide s, c;
    sineCosine(r, s, c);
    // sin(r + k pi/2) and cos(r + k pi/2) by the quadrant.
    const int quadrant = static_cast<int>(((k % 4) + 4) % 4) + (cosineWanted ? 1 : 0);
    switch (quadrant % 4) {
    case 0:
        return s.hi + s.lo;
    case 1:
        return c.hi + c.lo;
    case 2:
        return -(s.hi + s.lo);
    default:
        return -(c.hi + c.lo);
    }
}

} // namespace

double sine(double radians) {
    return sineOrCosine(radians, false);
}

double cosine(double radians) {
    return sineOrCosine(radians, true);
}

} // namespace six
