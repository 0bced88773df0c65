// The arithmetic of the spark layers' triangles: edge functions, row bounds carried from row to
// row, byte products and saturated sums, each as SDL's own triangles do it.
#pragma once

#include <SDL.h>
#include <algorithm>
#include <cstdint>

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

// Each byte of a and b summed, 255 at most (the colour bytes of a sum and a tinted texel; the
// texel's alpha byte is 0): the low seven bits of each summed apart, the carries out of the top
// bits found, and a byte that carried set whole.
inline Uint32 addSaturated(Uint32 a, Uint32 b) {
    const Uint32 low = (a & 0x7F7F7F7Fu) + (b & 0x7F7F7F7Fu);
    const Uint32 sum = low ^ ((a ^ b) & 0x80808080u);
    const Uint32 carried = ((a & b) | ((a | b) & ~sum)) & 0x80808080u;
    return sum | ((carried >> 7) * 0xFF);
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
