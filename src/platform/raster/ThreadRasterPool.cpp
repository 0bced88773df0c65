// Rasters made by worker threads: a queue, its workers, and the finished results.
#include "platform/raster/ThreadRasterPool.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace six {

ThreadRasterPool::~ThreadRasterPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

bool ThreadRasterPool::startWorkerIfNeeded() {
    const size_t idle = threads_.size() - std::min(threads_.size(), running_ + keeping_);
    if (queue_.size() > idle && threads_.size() < static_cast<size_t>(maxThreads_)) {
        try {
            threads_.emplace_back([this] {
                work();
                // SDL keeps its error text in this thread's storage, which no one else frees.
                SDL_TLSCleanup();
            });
        } catch (const std::system_error&) {
            // No threads to be had: the workers there are (or this thread) make it.
        }
    }
    return !threads_.empty();
}

void ThreadRasterPool::submit(const Job& job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
        if (startWorkerIfNeeded()) {
            wake_.notify_one();
            return;
        }
        queue_.pop_back();
    }
    Done d = rasterize(job);
    std::lock_guard lock(mutex_);
    done_.push_back(std::move(d));
}

void ThreadRasterPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            return;
        const Job job = queue_.front();
        queue_.pop_front();
        ++running_;
        lock.unlock();
        Done d = rasterize(job, true);
        // The raster is handed over first; the disk's part of keeping it waits for no one.
        std::optional<RasterStore::Entry> toKeep = std::exchange(d.toKeep, std::nullopt);
        lock.lock();
        --running_;
        done_.push_back(std::move(d));
        finished_.notify_all();
        if (toKeep) {
            ++keeping_;
            lock.unlock();
            job.store->write(*toKeep);
            toKeep.reset();
            lock.lock();
            --keeping_;
        }
    }
}

size_t ThreadRasterPool::takeDone(std::vector<Done>& out) {
    std::lock_guard lock(mutex_);
    const size_t n = done_.size();
    for (Done& d : done_)
        out.push_back(std::move(d));
    done_.clear();
    return n;
}

void ThreadRasterPool::waitAll() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void ThreadRasterPool::drain(const std::function<void(Done&)>& take) {
    std::unique_lock lock(mutex_);
    for (;;) {
        finished_.wait(lock,
                       [this] { return !done_.empty() || (queue_.empty() && running_ == 0); });
        if (done_.empty())
            return;
        Done d = std::move(done_.front());
        done_.erase(done_.begin());
        lock.unlock();
        take(d);
        d = Done{}; // its raster goes before the next is taken
        lock.lock();
    }
}

bool ThreadRasterPool::cancel(std::uint64_t tag) {
    std::lock_guard lock(mutex_);
    const auto job =
        std::find_if(queue_.begin(), queue_.end(), [tag](const Job& j) { return j.tag == tag; });
    if (job == queue_.end())
        return false;
    queue_.erase(job);
    return true;
}

size_t ThreadRasterPool::outstanding() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_ + done_.size();
}

} // namespace six
