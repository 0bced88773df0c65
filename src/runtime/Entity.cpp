// Timers, motion helpers, regions and the default draw of an entity.
#include "runtime/Entity.h"

#include "runtime/PortableMath.h"
#include "runtime/World.h"

#include <cmath>

namespace six {

void Entity::setTimer(int timer, int frames) {
    // The frame is stored as an absolute number: armed with 30 in frame 100, the timer holds 130.
    // The at() call throws for a timer index outside the array, before anything is filed with the
    // world.
    const std::int64_t when = world_->currentFrame() + frames;
    fireFrame_.at(static_cast<size_t>(timer)) = when;
    world_->fileTimer(*this, timer, when);
}

void Entity::clearTimer(int timer) {
    // Only the entity's own record changes here, and -1 is the value timerArmed() reads as not
    // armed.
    fireFrame_.at(static_cast<size_t>(timer)) = -1;
}

bool Entity::timerArmed(int timer) const {
    return fireFrame_.at(static_cast<size_t>(timer)) >= 0;
}

void Entity::moveToward(Vec2 p, double pixelsPerFrame) {
    // The y axis points down, so the difference is negated to keep angles counterclockwise: a
    // target straight above gives 90 degrees.
    direction = radToDeg(math::atan2(-(p.y - y), p.x - x));
    speed = pixelsPerFrame;
}

void Entity::stepToward(Vec2 p, double step) {
    const double d = std::sqrt(squaredDistance(pos(), p));
    // With a step of zero or more this also catches a distance of zero, which would otherwise
    // divide by zero below.
    if (d <= step) {
        setPos(p);
        return;
    }
    x += (p.x - x) / d * step;
    y += (p.y - y) / d * step;
}

Shape Entity::shape() const {
    return world_->images().shapeAt(image, pos(), scale);
}

bool Entity::overlaps(const Entity& other) const {
    return shape().overlaps(other.shape());
}

void Entity::onDraw(Canvas& canvas) {
    if (visible && image != kNoImage)
        canvas.drawImage({image, frame, x, y, angle, scale, alpha});
}

} // namespace six
