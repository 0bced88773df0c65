// The world: construction and the frame, its phases in order (the update and motion phases are
// here; the others have files of their own), and the draw by depth.
#include "runtime/World.h"

#include "runtime/PortableMath.h"

#include <algorithm>
#include <cmath>

namespace six {

World::World(const ImageManifest& images, Clock& clock, Random& random, Audio& audio,
             Random& sparkRandom)
    : images_(images), clock_(clock), random_(random), audio_(audio), particles_(sparkRandom) {}

World::~World() {
    for (auto& e : entities_)
        e->destroyed_ = true; // no handlers run while the world goes away
}

void World::step() {
    current_ = frame_ + 1;
    clock_.frameElapsed(kFrameMicros);
    runTimers();
    sweep();
    runInput();
    sweep();
    runUpdate();
    sweep();
    runMotion();
    runOverlaps();
    sweep();
    particles_.update();
    frame_ = current_;
    if (restartRequested_) {
        restartRequested_ = false;
        clear();
        if (restartHandler_)
            restartHandler_();
    }
}

void World::runUpdate() {
    const size_t n = entities_.size();
    for (size_t i = 0; i < n; ++i)
        if (!entities_[i]->destroyed())
            entities_[i]->onUpdate();
}

void World::runMotion() {
    for (auto& e : entities_) {
        if (e->destroyed() || e->speed == 0)
            continue;
        // The direction's cosine and sine are kept until the direction changes.
        if (e->direction != e->motionDirection_) {
            const double r = degToRad(e->direction);
            e->motionCos_ = math::cos(r);
            e->motionSin_ = math::sin(r);
            e->motionDirection_ = e->direction;
        }
        e->x += e->speed * e->motionCos_;
        e->y -= e->speed * e->motionSin_;
    }
}

void World::draw(Canvas& canvas) {
    ++draws_;
    drawOrder_.update(entities_);
    // The few spark systems go in among the entities: after every entity of a larger or equal
    // depth (a system counts as made after every entity).
    systemOrder_.clear();
    particles_.eachSystem(
        [&](ParticleSystemId id, double depth) { systemOrder_.emplace_back(depth, id); });
    std::sort(systemOrder_.begin(), systemOrder_.end(), [](const auto& p, const auto& q) {
        return p.first != q.first ? p.first > q.first : p.second < q.second;
    });
    size_t system = 0;
    const auto drawSystemsAbove = [&](double depth) {
        for (; system < systemOrder_.size() && systemOrder_[system].first > depth; ++system)
            particles_.draw(systemOrder_[system].second, canvas);
    };
    // Entities made by a draw handler are drawn from the next frame on.
    for (const DrawOrder::Slot& slot : drawOrder_.slots()) {
        drawSystemsAbove(slot.depth);
        if (slot.entity->destroyed())
            continue;
        canvas.setSource(slot.serial);
        slot.entity->onDraw(canvas);
    }
    canvas.setSource(0);
    for (; system < systemOrder_.size(); ++system)
        particles_.draw(systemOrder_[system].second, canvas);
    sweep();
}

} // namespace six
