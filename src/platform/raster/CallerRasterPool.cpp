// Rasters made by the calling thread: jobs wait until they are taken.
#include "platform/raster/CallerRasterPool.h"

#include <algorithm>
#include <utility>

namespace six {

// Queues jobs and makes them on the thread that collects them. takeDone() makes at most one
// waiting job a call, which spreads the work over calls, while waitAll() and drain() empty the
// queue; finished rasters sit in done_ until handed over.
void CallerRasterPool::submit(const Job& job) {
    queue_.push_back(job); // made by takeDone() or drain()
}

size_t CallerRasterPool::takeDone(std::vector<Done>& out) {
    if (!queue_.empty()) {
        const Job job = queue_.front();
        queue_.pop_front();
        done_.push_back(make_(job, false));
    }
    const size_t n = done_.size();
    for (Done& d : done_)
        out.push_back(std::move(d));
    done_.clear();
    return n;
}

void CallerRasterPool::waitAll() {
    for (; !queue_.empty(); queue_.pop_front())
        done_.push_back(make_(queue_.front(), false));
}

bool CallerRasterPool::cancel(std::uint64_t tag) {
    const auto job =
        std::find_if(queue_.begin(), queue_.end(), [tag](const Job& j) { return j.tag == tag; });
    // Not waiting: already made, or never submitted.
    if (job == queue_.end())
        return false;
    queue_.erase(job);
    return true;
}

void CallerRasterPool::drain(const std::function<void(Done&)>& take) {
    std::vector<Done> done;
    // Swapped out first, so take() can call back into the pool without disturbing this loop.
    done.swap(done_);
    for (Done& d : done)
        take(d);
    while (!queue_.empty()) {
        const Job job = queue_.front();
        queue_.pop_front();
        Done d = make_(job, false);
        take(d);
    }
}

} // namespace six
