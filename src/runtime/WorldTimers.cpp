// The world's timer queue: timers filed by the frame they fire in, so the timer phase visits only
// the entities with a timer due, in creation order and each one's timers in order.
#include "runtime/World.h"

#include <algorithm>

namespace six {

// Timer entries: the heap keeps the earliest frame on top; due ones fire in creation order.
bool World::laterFrame(const TimerEntry& a, const TimerEntry& b) {
    return a.frame > b.frame;
}

bool World::firesBefore(const TimerEntry& a, const TimerEntry& b) {
    return a.serial != b.serial ? a.serial < b.serial : a.timer < b.timer;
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

} // namespace six
