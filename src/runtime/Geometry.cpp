// Point and overlap tests for the circle and rectangle regions of images.
#include "runtime/Geometry.h"

#include <algorithm>

namespace six {

// Edges count as inside for both shapes, and a shape of type None contains no point.
bool Shape::contains(Vec2 p) const {
    switch (type) {
    case Type::Circle:
        return squaredDistance(p, centre) <= radius * radius;
    case Type::Rect:
        return std::abs(p.x - centre.x) <= halfW && std::abs(p.y - centre.y) <= halfH;
    case Type::None:
        break;
    }
    return false;
}

namespace {

bool circleRect(const Shape& c, const Shape& r) {
    // Clamping the centre gives the rectangle's point nearest to it. With the circle at x = 10 and
    // a rectangle reaching to x = 6 on the same height, the distance is 4, so a radius of 4 just
    // touches and counts.
    const double nx = std::clamp(c.centre.x, r.centre.x - r.halfW, r.centre.x + r.halfW);
    const double ny = std::clamp(c.centre.y, r.centre.y - r.halfH, r.centre.y + r.halfH);
    return squaredDistance(c.centre, {nx, ny}) <= c.radius * c.radius;
}

} // namespace

bool Shape::overlapsOther(const Shape& other) const {
    if (type == Type::None || other.type == Type::None)
        return false;
    if (type == Type::Rect && other.type == Type::Rect)
        return std::abs(centre.x - other.centre.x) <= halfW + other.halfW &&
               std::abs(centre.y - other.centre.y) <= halfH + other.halfH;
    // Two circles were handled in overlaps() and two rectangles above, so exactly one of each is
    // left.
    return type == Type::Circle ? circleRect(*this, other) : circleRect(other, *this);
}

} // namespace six
