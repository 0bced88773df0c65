// The incremental drawing order: one walk over the entities beside the last one's record.
#include "runtime/DrawOrder.h"

#include <algorithm>

namespace six {

namespace {

// Below this many slots to place, each goes in on its own; above it, one merge.
constexpr size_t kSingleInserts = 8;

} // namespace

void DrawOrder::update(const std::vector<std::unique_ptr<Entity>>& entities) {
    gone_.clear();
    came_.clear();
    nextKnown_.clear();
    // Both lists run in creation order, so serials only grow along each.
    size_t k = 0;
    for (const auto& owned : entities) {
        Entity& e = *owned;
        const std::uint64_t serial = e.serial();
        while (k < known_.size() && known_[k].serial < serial)
            gone_.push_back(known_[k++].serial);
        if (k < known_.size() && known_[k].serial == serial) {
            if (known_[k].depth != e.depth) {
                gone_.push_back(serial);
                came_.push_back({e.depth, serial, &e});
            }
            ++k;
        } else {
            came_.push_back({e.depth, serial, &e});
        }
        nextKnown_.push_back({serial, e.depth});
    }
    while (k < known_.size())
        gone_.push_back(known_[k++].serial);
    known_.swap(nextKnown_);
    if (!gone_.empty())
        drop();
    if (!came_.empty())
        place();
}

void DrawOrder::drop() {
    // gone_ is in creation order, so ascending.
    std::erase_if(order_, [&](const Slot& s) {
        return std::binary_search(gone_.begin(), gone_.end(), s.serial);
    });
}

void DrawOrder::place() {
    std::sort(came_.begin(), came_.end(), before);
    // The common case: new chips in front of everything drawn so far.
    if (order_.empty() || before(order_.back(), came_.front())) {
        order_.insert(order_.end(), came_.begin(), came_.end());
        return;
    }
    if (came_.size() <= kSingleInserts) {
        for (const Slot& s : came_)
            order_.insert(std::upper_bound(order_.begin(), order_.end(), s, before), s);
        return;
    }
    merged_.clear();
    std::merge(order_.begin(), order_.end(), came_.begin(), came_.end(),
               std::back_inserter(merged_), before);
    order_.swap(merged_);
}

} // namespace six
