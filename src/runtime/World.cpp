// The world: construction and the frame, its phases in order (the update and motion phases are
// here; the others have files of their own), and the draw by depth.
#include "runtime/World.h"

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
            e->motionCos_ = std::cos(r);
            e->motionSin_ = std::sin(r);
            e->motionDirection_ = e->direction;
        }
        e->x += e->speed * e->motionCos_;
        e->y -= e->speed * e->motionSin_;
    }
}

void World::draw(Canvas& canvas) {
    ++draws_;
    struct Item {
        double depth;
        std::uint64_t order;
        Entity* entity;
        ParticleSystemId system;
    };
    std::vector<Item> items;
    items.reserve(entities_.size() + 4);
    for (auto& e : entities_)
        if (!e->destroyed())
            items.push_back({e->depth, e->serial(), e.get(), -1});
    for (ParticleSystemId id : particles_.systemIds())
        items.push_back(
            {particles_.depth(id), nextSerial_ + static_cast<std::uint64_t>(id), nullptr, id});
    std::sort(items.begin(), items.end(), [](const Item& p, const Item& q) {
        if (p.depth != q.depth)
            return p.depth > q.depth;
        return p.order < q.order;
    });
    for (const Item& it : items) {
        if (it.entity) {
            if (!it.entity->destroyed())
                it.entity->onDraw(canvas);
        } else {
            particles_.draw(it.system, canvas);
        }
    }
    sweep();
}

} // namespace six
