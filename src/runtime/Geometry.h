// Points, shapes and the small arithmetic helpers the table rules use.
#pragma once

#include <cmath>

namespace six {

struct Vec2 {
    double x = 0;
    double y = 0;
};

inline double squaredDistance(Vec2 a, Vec2 b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// x minus its integer part, keeping the sign of x.
inline double frac(double x) {
    return x - std::trunc(x);
}

inline constexpr double kPi = 3.14159265358979323846;

inline double degToRad(double d) {
    return d * kPi / 180.0;
}
inline double radToDeg(double r) {
    return r * 180.0 / kPi;
}

// A hit/overlap region in table pixels, axis-aligned.
struct Shape {
    enum class Type { None, Circle, Rect };
    Type type = Type::None;
    Vec2 centre;       // absolute position of the region's centre
    double radius = 0; // circle
    double halfW = 0;  // rectangle
    double halfH = 0;

    bool contains(Vec2 p) const;
    bool overlaps(const Shape& other) const {
        // Two circles, the case of the chips and the spots, is tested here inline.
        if (type == Type::Circle && other.type == Type::Circle) {
            const double r = radius + other.radius;
            return squaredDistance(centre, other.centre) <= r * r;
        }
        return overlapsOther(other);
    }

private:
    bool overlapsOther(const Shape& other) const;
};

} // namespace six
