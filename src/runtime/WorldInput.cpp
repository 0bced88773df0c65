// The world's input phase: pointer events to every entity under the pointer, topmost first (only
// those that take it while the input is held, when it is), and key releases to every entity.
#include "runtime/World.h"

#include <algorithm>

namespace six {

void World::runInput() {
    auto pointer = std::move(pointer_);
    pointer_.clear();
    auto keys = std::move(keys_);
    keys_.clear();
    for (const PointerEvent& ev : pointer) {
        // Every entity under the pointer, topmost first: smaller depth, then later creation.
        scratch_.clear();
        for (auto& e : entities_)
            if (!e->destroyed() && (!inputHeld_ || e->inputWhileHeld()) && e->contains(ev.pos))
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

} // namespace six
