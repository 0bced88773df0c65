// The arithmetic of the spark layers' triangles: edge functions, row bounds carried from row to
// row, byte products and saturated sums, each as SDL's own triangles do it.
#pragma once

#include <SDL.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace six::sparks {

// The cross product AB x AC.
inline int cross(SDL_Point a, SDL_Point b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// A whole-number quotient n / d (d > 0) rounded down, with its remainder in [0, d).
struct Quotient {
    std::int64_t q = 0, r = 0;
    static Quotient of(std::int64_t n, std::int64_t d) {
        std::int64_t q = n / d, r = n % d;
        if (r < 0) {
            --q;
            r += d;
        }
        return {q, r};
    }
    // The quotient of the numerator plus that of `step`.
    void add(const Quotient& step, std::int64_t d) {
        // (A select rather than a branch: which way it goes changes from pixel to pixel.)
        r += step.r;
        const std::int64_t over = r - d;
        const bool carry = over >= 0;
        r = carry ? over : r;
        q += step.q + carry;
    }
};

// Where a row of a triangle's pixels finds its texels: the texel's index in the texture (v times
// the row's texels plus u), carried pixel by pixel from the quotients of u and v at the row's first
// pixel, their remainders below the divisor `d` (the triangle's doubled area).
struct TexelWalk {
    std::ptrdiff_t index;   // the texel of the pixel now
    Uint32 ru, rv;          // the remainders of u and v
    std::ptrdiff_t step;    // a pixel's step of the index, without carries
    Uint32 stepU, stepV, d; // a pixel's step of the remainders; the divisor
    std::ptrdiff_t texW;    // the texture's texels a row (a carry of v)

    TexelWalk(const Quotient& u, const Quotient& v, const Quotient& uStep, const Quotient& vStep,
              std::int64_t divisor, std::ptrdiff_t texelsARow)
        : index(static_cast<std::ptrdiff_t>(v.q) * texelsARow + static_cast<std::ptrdiff_t>(u.q)),
          ru(static_cast<Uint32>(u.r)), rv(static_cast<Uint32>(v.r)),
          step(static_cast<std::ptrdiff_t>(vStep.q) * texelsARow +
               static_cast<std::ptrdiff_t>(uStep.q)),
          stepU(static_cast<Uint32>(uStep.r)), stepV(static_cast<Uint32>(vStep.r)),
          d(static_cast<Uint32>(divisor)), texW(texelsARow) {}
    // On to the next pixel of the row. (Masks rather than branches: the carries change from
    // pixel to pixel.)
    void next() {
        ru += stepU;
        rv += stepV;
        const Uint32 carryU = ru >= d, carryV = rv >= d;
        ru -= d & (0 - carryU);
        rv -= d & (0 - carryV);
        index += step + static_cast<std::ptrdiff_t>(carryU) +
                 (texW & -static_cast<std::ptrdiff_t>(carryV));
    }
};

// x * y / 255, rounded down, for every two bytes: a row per y, so that a spark's tint and fade
// are each a row of 256 bytes looked up.
struct Products {
    Uint8 of[256][256];
    Products() {
        for (Uint32 y = 0; y < 256; ++y)
            for (Uint32 x = 0; x < 256; ++x)
                of[y][x] = static_cast<Uint8>(x * y / 255);
    }
};
inline const Products& products() {
    static const Products table;
    return table;
}

// A tint's three bytes, each in a lane of its own 24 bits apart (blue lowest), for tinted().
inline std::uint64_t tintLanes(Uint8 r, Uint8 g, Uint8 b) {
    return static_cast<std::uint64_t>(r) << 48 | static_cast<std::uint64_t>(g) << 24 | b;
}

// The tint's bytes each multiplied by m (a byte) and divided by 255, rounded down, all three in
// one multiplication: n / 255 is (n + 1 + n / 256) / 256 for every product n of two bytes, and a
// lane's product and sums stay below the next lane. A second multiplication gathers the bytes
// into a pixel's colour (0x00RRGGBB): blue moved up 40 bits, green 24 and red 8 meet in the top
// three bytes, and what the other lanes leave stays below them.
inline Uint32 tinted(std::uint64_t lanes, Uint32 m) {
    constexpr std::uint64_t kLow = 0x00FF0000FF0000FFull, kOnes = 0x0001000001000001ull;
    constexpr std::uint64_t kGather = (1ull << 40) | (1ull << 24) | (1ull << 8);
    const std::uint64_t n = lanes * m;
    const std::uint64_t q = ((n + kOnes + ((n >> 8) & kLow)) >> 8) & kLow;
    return static_cast<Uint32>((q * kGather) >> 40);
}

// Each byte of a and b summed, 255 at most (the colour bytes of a sum and a tinted texel; the
// texel's alpha byte is 0): the low seven bits of each summed apart, the carries out of the top
// bits found, and a byte that carried set whole. Portable; addSaturated() is the same sum.
inline Uint32 addSaturatedBytes(Uint32 a, Uint32 b) {
    const Uint32 low = (a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu);
    const Uint32 sum = low ^ ((a ^ b) & 0x80808080u);
    const Uint32 carried = ((a & b) | ((a | b) & ~sum)) & 0x80808080u;
    return sum | ((carried >> 7) * 0xFF);
}

// The same sum, in one instruction where the processor has one for it.
inline Uint32 addSaturated(Uint32 a, Uint32 b) {
#if defined(__SSE2__)
    return static_cast<Uint32>(_mm_cvtsi128_si32(_mm_adds_epu8(
        _mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(b)))));
#else
    return addSaturatedBytes(a, b);
#endif
}

// Where one edge lets a row's run of pixels begin or end: the steps k along the row at which
// w + k step >= 0, w growing by `down` from row to row. The bound is a quotient, carried from row
// to row rather than divided anew.
class EdgeBound {
public:
    EdgeBound(std::int64_t w, std::int64_t step, std::int64_t down) : step_(step) {
        if (step > 0) { // from the first k with k step >= -w on
            d_ = step;
            bound_ = Quotient::of(-w + step - 1, step);
            down_ = Quotient::of(-down, step);
        } else if (step < 0) { // up to the last k with k (-step) <= w
            d_ = -step;
            bound_ = Quotient::of(w, -step);
            down_ = Quotient::of(down, -step);
        }
        w_ = w;
        wDown_ = down;
    }
    // Narrows [from, to) to this row's steps inside the edge.
    void narrow(int& from, int& to) const {
        if (step_ > 0) {
            if (bound_.q > from)
                from = static_cast<int>(std::min<std::int64_t>(bound_.q, to));
        } else if (step_ < 0) {
            if (bound_.q + 1 < to)
                to = static_cast<int>(std::max<std::int64_t>(bound_.q + 1, from));
        } else if (w_ < 0) {
            to = from;
        }
    }
    // On to the next row.
    void down() {
        if (step_ != 0)
            bound_.add(down_, d_);
        else
            w_ += wDown_;
    }

private:
    std::int64_t step_, d_ = 1, w_ = 0, wDown_ = 0;
    Quotient bound_, down_;
};

// Whether edge AB is a top or left edge, which keeps the pixel centres lying on it.
inline bool topLeft(SDL_Point a, SDL_Point b, bool clockwise) {
    if (clockwise)
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

} // namespace six::sparks
