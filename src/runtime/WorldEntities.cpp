// The world's entities: adopting new ones, deferred removal, the look-ups by kind, and the
// discard of a table restart.
#include "runtime/World.h"

#include <algorithm>

namespace six {

// Keeps each entity in an owning list and a per-kind list of raw pointers, both in creation order,
// with a living count per kind. Destroying only marks the entity and lowers the count; sweep later
// frees it, so indices and pointers stay valid while a phase runs.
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
    // Marked before the handler runs, so a nested destroy of the same entity returns at once.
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

void World::sweep() {
    if (pendingDestroy_ == 0)
        return;
    pendingDestroy_ = 0;
    // Timers and kind lists point into entities_, so they are purged before it frees the entities;
    // erasing breaks heap order, hence the rebuild.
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
    inputHeld_ = false; // nothing that held it is left
    // Anything a destroy handler created during the discard goes as well.
    for (auto& e : entities_)
        if (!e->destroyed_) {
            // No handler runs here, so nothing further can be created.
            e->destroyed_ = true;
            --alive_[e->kind()];
        }
    // Those marks were not counted, and sweep returns early on zero.
    pendingDestroy_ = 1;
    sweep();
    overlapPairs_.clear();
    pointer_.clear();
    keys_.clear();
}

} // namespace six
