// Sine, cosine and atan2 from plain double operations in a fixed order.
//
// The angle is brought into [-pi/4, pi/4] as a sum of two doubles: beyond 1.6e6 radians first by
// whole turns (fmod by the double nearest 2 pi is exact; the gap between that double and 2 pi is
// then taken off k times), then by quarter turns n with pi/2 in three pieces whose products with
// n are exact. Taylor polynomials of the sine and the cosine finish it; their remainders lie far
// below an ulp there. The results are within an ulp of the true values for every argument below
// 2^50 that is not within 1e-12 of a multiple of pi/2; atan2 is within an ulp everywhere.
//
// The sums and products whose rounding errors are kept use Dekker's and Knuth's exact steps,
// which hold only as long as nothing contracts a product into a fused multiply-add: the build
// turns contraction off for every target.
#include "runtime/PortableMath.h"

#include <cmath>

namespace six::math {

namespace {

// pi/2 = kPio2P1 + kPio2P2 + kPio2P3 within 2e-37; the first two have 33 significant bits, so their
// products with a quarter-turn count below 2^20 are exact.
constexpr double kPio2P1 = 0x1.921fb544p+0;
constexpr double kPio2P2 = 0x1.0b4611a6p-34;
constexpr double kPio2P3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kPiOver4 = 0x1.921fb54442d18p-1;
// The double nearest 2 pi, and 2 pi minus it as a sum of two doubles.
constexpr double kTwoPi = 0x1.921fb54442d18p+2;
constexpr double kTwoPiGapHi = 0x1.1a62633145c07p-52;
constexpr double kTwoPiGapLo = -0x1.f1976b7ed8fbcp-108;
// Below this the quarter-turn count stays under 2^20.
constexpr double kQuarterTurnsLimit = 1.6e6;

// pi and pi/2 as sums of two doubles; 3 pi/4 rounded.
constexpr double kPiHi = 0x1.921fb54442d18p+1;
constexpr double kPiLo = 0x1.1a62633145c07p-53;
constexpr double kPio2Hi = 0x1.921fb54442d18p+0;
constexpr double kPio2Lo = 0x1.1a62633145c07p-54;
constexpr double kThreePiOver4 = 0x1.2d97c7f3321d2p+1;

// atan(j/8) for j = 0 … 8 as sums of two doubles.
constexpr double kAtanHi[9] = {
    0.0,
    0x1.fd5ba9aac2f6ep-4,
    0x1.f5b75f92c80ddp-3,
    0x1.6f61941e4def1p-2,
    0x1.dac670561bb4fp-2,
    0x1.1e00babdefeb4p-1,
    0x1.4978fa3269ee1p-1,
    0x1.700a7c5784634p-1,
    0x1.921fb54442d18p-1,
};
constexpr double kAtanLo[9] = {
    0.0,
    -0x1.cd37686760c17p-59,
    0x1.8ab6e3cf7afbdp-57,
    -0x1.c63aae6f6e918p-56,
    0x1.a2b7f222f65e2p-56,
    -0x1.928df287a668fp-58,
    0x1.2419a87f2a458p-56,
    -0x1.8c34d25aadef6p-56,
    0x1.1a62633145c07p-55,
};

// a + b = s + e exactly, for any a and b.
void twoSum(double a, double b, double& s, double& e) {
    s = a + b;
    const double bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

// a + b = s + e exactly, when |a| >= |b| or a is 0.
void fastTwoSum(double a, double b, double& s, double& e) {
    s = a + b;
    e = b - (s - a);
}

// a = hi + lo with 26 significant bits in each half (Veltkamp).
void split(double a, double& hi, double& lo) {
    const double c = 134217729.0 * a; // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

// a × b = p + e exactly (Dekker), for arguments far from overflow and underflow.
void twoProduct(double a, double b, double& p, double& e) {
    p = a * b;
    double ah = 0, al = 0, bh = 0, bl = 0;
    split(a, ah, al);
    split(b, bh, bl);
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// sin(r + rl) for |r| <= pi/4 and |rl| below an ulp of r.
double sinKernel(double r, double rl) {
    const double z = r * r;
    const double p =
        -1.0 / 6.0 +
        z * (1.0 / 120.0 +
             z * (-1.0 / 5040.0 +
                  z * (1.0 / 362880.0 +
                       z * (-1.0 / 39916800.0 +
                            z * (1.0 / 6227020800.0 +
                                 z * (-1.0 / 1307674368000.0 + z * (1.0 / 355687428096000.0)))))));
    return r + ((r * z) * p + rl * (1.0 - 0.5 * z));
}

// cos(r + rl) for |r| <= pi/4 and |rl| below an ulp of r. 1 - r²/2 is kept to twice the
// precision, as it carries most of the result.
double cosKernel(double r, double rl) {
    double zh = 0, zl = 0;
    twoProduct(r, r, zh, zl);
    const double half = 0.5 * zh;
    double w = 0, we = 0;
    fastTwoSum(1.0, -half, w, we);
    const double q =
        1.0 / 24.0 +
        zh * (-1.0 / 720.0 +
              zh * (1.0 / 40320.0 + zh * (-1.0 / 3628800.0 +
                                          zh * (1.0 / 479001600.0 +
                                                zh * (-1.0 / 87178291200.0 +
                                                      zh * (1.0 / 20922789888000.0 +
                                                            zh * (-1.0 / 6402373705728000.0)))))));
    return w + ((we - 0.5 * zl) + ((zh * zh) * q - r * rl));
}

// |x| = r + rl + q pi/2 + a whole number of turns, with |r| <= pi/4 (a hair more at most).
struct Reduced {
    double r = 0;
    double rl = 0;
    int quarter = 0;
};

Reduced reduce(double ax) {
    if (ax <= kPiOver4)
        return {ax, 0.0, 0};
    double rh = ax, rl = 0;
    if (ax >= kQuarterTurnsLimit) {
        const double rem = std::fmod(ax, kTwoPi);
        const double k = std::round((ax - rem) / kTwoPi);
        double ph = 0, pl = 0;
        twoProduct(k, kTwoPiGapHi, ph, pl);
        pl += k * kTwoPiGapLo;
        double e = 0;
        twoSum(rem, -ph, rh, e);
        rl = e - pl;
    }
    const double n = std::round(rh * kTwoOverPi);
    const double t = rh - n * kPio2P1;
    double h = 0, e1 = 0;
    twoSum(t, -(n * kPio2P2), h, e1);
    const double low = (e1 - n * kPio2P3) + rl;
    Reduced out;
    twoSum(h, low, out.r, out.rl);
    out.quarter = static_cast<int>(std::fmod(n, 4.0));
    return out;
}

// atan(th + tl) as hi + lo, for 0 <= th <= 1 and |tl| below an ulp of th: atan(j/8) and the atan
// of what is left, (t - j/8) / (1 + t j/8), at most 1/16.
void atanKernel(double th, double tl, double& hi, double& lo) {
    const auto j = static_cast<int>(std::round(th * 8.0));
    double uh = th, ul = tl;
    if (j > 0) {
        const double c = j * 0.125;
        double nh = 0, nl = 0;
        fastTwoSum(th - c, tl, nh, nl); // th - c is exact
        double ph = 0, pl = 0, dh = 0, de = 0;
        twoProduct(th, c, ph, pl);
        fastTwoSum(1.0, ph, dh, de);
        const double dl = de + pl + tl * c;
        uh = nh / dh;
        double qh = 0, ql = 0;
        twoProduct(uh, dh, qh, ql);
        ul = (((nh - qh) - ql) + nl - uh * dl) / dh;
    }
    const double z = uh * uh;
    const double p =
        -1.0 / 3.0 +
        z * (1.0 / 5.0 +
             z * (-1.0 / 7.0 +
                  z * (1.0 / 9.0 + z * (-1.0 / 11.0 +
                                        z * (1.0 / 13.0 + z * (-1.0 / 15.0 + z * (1.0 / 17.0)))))));
    double s = 0, e = 0;
    fastTwoSum(kAtanHi[j], uh, s, e);
    fastTwoSum(s, e + kAtanLo[j] + ((uh * z) * p + ul), hi, lo);
}

// (bh + bl) - (hi + lo), in place, for bh >= hi >= 0.
void subtractFrom(double bh, double bl, double& hi, double& lo) {
    double s = 0, e = 0;
    twoSum(bh, -hi, s, e);
    fastTwoSum(s, e + (bl - lo), hi, lo);
}

} // namespace

double sin(double x) {
    if (!std::isfinite(x))
        return x - x;
    const Reduced d = reduce(std::fabs(x));
    double v = 0;
    switch (d.quarter) {
    case 0:
        v = sinKernel(d.r, d.rl);
        break;
    case 1:
        v = cosKernel(d.r, d.rl);
        break;
    case 2:
        v = -sinKernel(d.r, d.rl);
        break;
    default:
        v = -cosKernel(d.r, d.rl);
        break;
    }
    return std::signbit(x) ? -v : v;
}

double cos(double x) {
    if (!std::isfinite(x))
        return x - x;
    const Reduced d = reduce(std::fabs(x));
    switch (d.quarter) {
    case 0:
        return cosKernel(d.r, d.rl);
    case 1:
        return -sinKernel(d.r, d.rl);
    case 2:
        return -cosKernel(d.r, d.rl);
    default:
        return sinKernel(d.r, d.rl);
    }
}

double atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    const double ax = std::fabs(x), ay = std::fabs(y);
    double angle = 0;
    if (ay == 0)
        angle = std::signbit(x) ? kPiHi : 0.0;
    else if (ax == 0)
        angle = kPio2Hi;
    else if (std::isinf(ax) && std::isinf(ay))
        angle = std::signbit(x) ? kThreePiOver4 : kPiOver4;
    else if (std::isinf(ax))
        angle = std::signbit(x) ? kPiHi : 0.0;
    else if (std::isinf(ay))
        angle = kPio2Hi;
    else {
        // The smaller over the larger, t in (0, 1]; above the diagonal the angle is pi/2 - atan t.
        const bool steep = ay > ax;
        double s = steep ? ax : ay, l = steep ? ay : ax;
        double hi = s / l, lo = 0;
        if (hi >= 0x1p-28) {
            // Both scaled by one power of two so the exact division step cannot overflow.
            int e = 0;
            std::frexp(l, &e);
            l = std::ldexp(l, -e);
            s = std::ldexp(s, -e);
            const double th = s / l;
            double ph = 0, pl = 0;
            twoProduct(th, l, ph, pl);
            const double tl = ((s - ph) - pl) / l;
            atanKernel(th, tl, hi, lo);
        } // else atan t = t within a 2^-57 part of it
        if (steep)
            subtractFrom(kPio2Hi, kPio2Lo, hi, lo);
        if (std::signbit(x))
            subtractFrom(kPiHi, kPiLo, hi, lo);
        angle = hi + lo;
    }
    return std::signbit(y) ? -angle : angle;
}

} // namespace six::math
