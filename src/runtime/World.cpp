// The frame loop of the table: the phases in order, deferred removal, draw by depth.
#include "runtime/World.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace six {

// Timer entries: the heap keeps the earliest frame on top; due ones fire in creation order.
bool World::laterFrame(const TimerEntry& a, const TimerEntry& b) {
    return a.frame > b.frame;
}

bool World::firesBefore(const TimerEntry& a, const TimerEntry& b) {
    return a.serial != b.serial ? a.serial < b.serial : a.timer < b.timer;
}

World::World(const ImageManifest& images, Clock& clock, Random& random, Audio& audio,
             Random& sparkRandom)
    : images_(images), clock_(clock), random_(random), audio_(audio), particles_(sparkRandom) {}

World::~World() {
    for (auto& e : entities_)
        e->destroyed_ = true; // no handlers run while the world goes away
}

void World::adopt(std::unique_ptr<Entity> e, double x, double y) {
    e->world_ = this;
    e->serial_ = nextSerial_++;
    e->x = e->xstart = x;
    e->y = e->ystart = y;
    const KindId k = e->kind();
    if (k >= byKind_.size()) {
        byKind_.resize(k + 1u);
        alive_.resize(k + 1u, 0);
    }
    byKind_[k].push_back(e.get());
    ++alive_[k];
    entities_.push_back(std::move(e));
}

void World::destroy(Entity& e) {
    if (e.destroyed_)
        return;
    e.destroyed_ = true;
    --alive_[e.kind()];
    ++pendingDestroy_;
    e.onDestroy();
}

bool World::exists(KindId kind) const {
    return kind < alive_.size() && alive_[kind] > 0;
}

size_t World::count(KindId kind) const {
    return kind < alive_.size() ? alive_[kind] : 0;
}

Entity* World::first(KindId kind) const {
    if (kind >= byKind_.size())
        return nullptr;
    for (Entity* e : byKind_[kind])
        if (!e->destroyed())
            return e;
    return nullptr;
}

void World::addOverlapPair(KindId a, KindId b) {
    overlapPairs_.emplace_back(a, b);
}

void World::sweep() {
    if (pendingDestroy_ == 0)
        return;
    pendingDestroy_ = 0;
    if (std::erase_if(timerHeap_, [](const TimerEntry& t) { return t.entity->destroyed(); }) > 0)
        std::make_heap(timerHeap_.begin(), timerHeap_.end(), laterFrame);
    for (auto& list : byKind_)
        std::erase_if(list, [](Entity* e) { return e->destroyed(); });
    std::erase_if(entities_, [](const std::unique_ptr<Entity>& e) { return e->destroyed(); });
}

void World::clear() {
    restarting_ = true;
    const size_t n = entities_.size();
    for (size_t i = 0; i < n; ++i)
        destroy(*entities_[i]);
    restarting_ = false;
    // Anything a destroy handler created during the discard goes as well.
    for (auto& e : entities_)
        if (!e->destroyed_) {
            e->destroyed_ = true;
            --alive_[e->kind()];
        }
    pendingDestroy_ = 1;
    sweep();
    overlapPairs_.clear();
    pointer_.clear();
    keys_.clear();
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

void World::fileTimer(Entity& e, int timer, std::int64_t frame) {
    const TimerEntry entry{frame, e.serial(), &e, timer};
    // Armed during the timer phase for the frame running now: it still fires in this pass when
    // its entity comes later in creation order (or is this one with a later timer), as a pass
    // over the entities in order would find it.
    if (inTimerPhase_ && frame == current_) {
        if (e.serial() < timerPhaseSerials_) {
            const auto at = std::upper_bound(dueTimers_.begin() + static_cast<long>(dueNext_),
                                             dueTimers_.end(), entry, firesBefore);
            dueTimers_.insert(at, entry);
        }
        return;
    }
    timerHeap_.push_back(entry);
    std::push_heap(timerHeap_.begin(), timerHeap_.end(), laterFrame);
}

void World::runTimers() {
    dueTimers_.clear();
    while (!timerHeap_.empty() && timerHeap_.front().frame <= current_) {
        std::pop_heap(timerHeap_.begin(), timerHeap_.end(), laterFrame);
        if (timerHeap_.back().frame == current_)
            dueTimers_.push_back(timerHeap_.back());
        timerHeap_.pop_back();
    }
    // Entities in creation order, each one's timers in order; a timer filed twice fires once.
    std::sort(dueTimers_.begin(), dueTimers_.end(), firesBefore);
    inTimerPhase_ = true;
    timerPhaseSerials_ = nextSerial_;
    for (dueNext_ = 0; dueNext_ < dueTimers_.size();) {
        const TimerEntry entry = dueTimers_[dueNext_++];
        Entity& e = *entry.entity;
        auto& when = e.fireFrame_[static_cast<size_t>(entry.timer)];
        if (e.destroyed() || when != current_)
            continue;
        when = -1;
        e.onTimer(entry.timer);
    }
    inTimerPhase_ = false;
    dueTimers_.clear();
}

void World::runInput() {
    auto pointer = std::move(pointer_);
    pointer_.clear();
    auto keys = std::move(keys_);
    keys_.clear();
    for (const PointerEvent& ev : pointer) {
        // Every entity under the pointer, topmost first: smaller depth, then later creation.
        scratch_.clear();
        for (auto& e : entities_)
            if (!e->destroyed() && e->contains(ev.pos))
                scratch_.push_back(e.get());
        std::stable_sort(scratch_.begin(), scratch_.end(), [](Entity* a, Entity* b) {
            if (a->depth != b->depth)
                return a->depth < b->depth;
            return a->serial() > b->serial();
        });
        const auto hit = scratch_;
        for (Entity* e : hit) {
            if (e->destroyed())
                continue;
            if (ev.type == PointerEvent::Type::Press)
                e->onPointerPress();
            else
                e->onPointerRelease();
        }
    }
    for (Key k : keys) {
        const size_t n = entities_.size();
        for (size_t i = 0; i < n; ++i)
            if (!entities_[i]->destroyed())
                entities_[i]->onKeyRelease(k);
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

void World::takeShapes(KindId kind) {
    const auto& list = byKind_[kind];
    shapes_.resize(list.size());
    for (size_t j = 0; j < list.size(); ++j)
        shapes_[j] = shapeOf(*list[j]);
}

void World::runOverlaps() {
    for (const auto& [a, b] : overlapPairs_) {
        if (!exists(a) || !exists(b))
            continue;
        // Regions only change in a handler, so the b side's are taken once and again after
        // each handler call; the b entities are those there when the test of an a began.
        bool stale = true;
        const size_t na = byKind_[a].size();
        for (size_t i = 0; i < na; ++i) {
            Entity* ea = byKind_[a][i];
            if (ea->destroyed())
                continue;
            if (stale) {
                takeShapes(b);
                stale = false;
            }
            const size_t nb = shapes_.size();
            Shape sa = shapeOf(*ea);
            for (size_t j = 0; j < nb && !ea->destroyed(); ++j) {
                Entity* eb = byKind_[b][j];
                if (eb == ea || eb->destroyed() || !sa.overlaps(shapes_[j]))
                    continue;
                ea->onOverlap(*eb);
                takeShapes(b);
                sa = shapeOf(*ea);
            }
        }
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

nlohmann::json World::dumpEntities(const std::function<std::string(KindId)>& kindName) const {
    auto out = nlohmann::json::array();
    for (const auto& e : entities_) {
        if (e->destroyed())
            continue;
        nlohmann::json j;
        j["kind"] = kindName(e->kind());
        j["image"] = images_.name(e->image);
        j["x"] = e->x;
        j["y"] = e->y;
        j["depth"] = e->depth;
        j["frame"] = e->frame;
        j["visible"] = e->visible;
        j["angle"] = e->angle;
        j["scale"] = e->scale;
        j["alpha"] = e->alpha;
        j["speed"] = e->speed;
        e->dumpFields(j);
        out.push_back(std::move(j));
    }
    return out;
}

} // namespace six
