// The world's drawing order, kept from frame to frame: larger depth first, ties in creation
// order. Depths rarely change and a new chip lands at the front, so each draw only walks the
// entities once to find who came, went or moved, and sorts nothing but those.
#pragma once

#include "runtime/Entity.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace six {

class DrawOrder {
public:
    struct Slot {
        double depth;
        std::uint64_t serial;
        Entity* entity;
    };

    // Brings the order up to date with the world's entities (in creation order, living or
    // destroyed but not yet gone). An entity that left since the last call is dropped without
    // being looked at, so its memory may be gone already.
    void update(const std::vector<std::unique_ptr<Entity>>& entities);
    // Every entity of the last update, in drawing order.
    const std::vector<Slot>& slots() const { return order_; }

    // Whether p is drawn before q.
    static bool before(const Slot& p, const Slot& q) {
        if (p.depth != q.depth)
            return p.depth > q.depth;
        return p.serial < q.serial;
    }

private:
    struct Known {
        std::uint64_t serial;
        double depth;
    };
    void drop();  // the slots of gone_ (serials of entities gone or moved)
    void place(); // the slots of came_ (entities new or moved)

    std::vector<Known> known_; // the last update's entities, in creation order
    std::vector<Known> nextKnown_;
    std::vector<Slot> order_;
    std::vector<Slot> merged_;
    std::vector<std::uint64_t> gone_;
    std::vector<Slot> came_;
};

} // namespace six
