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

bool ThreadRasterPool::startWorkersIfNeeded() {
    while (queue_.size() > threads_.size() - std::min(threads_.size(), running_ + keeping_) &&
           threads_.size() < static_cast<size_t>(maxThreads_)) {
        try {
            threads_.emplace_back([this] {
                work();
                // SDL keeps its error text in this thread's storage, which no one else frees.
                SDL_TLSCleanup();
            });
        } catch (const std::system_error&) {
            break; // no more threads to be had: the workers there are (or this thread) make it
        }
    }
    return !threads_.empty();
}

SvgBands ThreadRasterPool::bandsOf(const Job& job) const {
    const int count = SvgBands::countFor(job.width, job.height);
    // A kept raster is loaded whole (when it turns out broken, it is made whole too).
    if (!job.svg || count < 2 ||
        (job.store && job.store->has(job.store->entryPath(*job.bytes, job.width, job.height))))
        return {};
    return SvgBands::cut(*job.bytes, job.width, job.height, count);
}

void ThreadRasterPool::submit(const Job& job) {
    SvgBands cut = bandsOf(job);
    {
        std::lock_guard lock(mutex_);
        const size_t tasks = std::max<size_t>(1, cut.bands.size());
        if (cut.bands.empty()) {
            queue_.push_back({job, nullptr, 0});
        } else {
            auto banded = std::make_shared<Banded>();
            banded->job = job;
            banded->left = cut.bands.size();
            banded->cut = std::move(cut);
            for (size_t k = 0; k < tasks; ++k)
                queue_.push_back({job, banded, k});
        }
        if (startWorkersIfNeeded()) {
            wake_.notify_all();
            return;
        }
        queue_.erase(queue_.end() - static_cast<std::ptrdiff_t>(tasks), queue_.end());
    }
    Done d = rasterize(job);
    std::lock_guard lock(mutex_);
    done_.push_back(std::move(d));
}

std::optional<RasterPool::Done> ThreadRasterPool::makeBand(const Task& task) {
    Banded& b = *task.banded;
    const SvgBands::Band& band = b.cut.bands[task.band];
    SurfacePtr raster = b.cut.rasterize(band);
    SDL_Surface* whole = nullptr;
    {
        std::lock_guard lock(b.mutex);
        if (raster && !b.whole && !b.failed)
            b.whole = b.cut.makeWhole(raster.get());
        b.failed = b.failed || !raster || !b.whole;
        whole = b.failed ? nullptr : b.whole.get();
    }
    // The bands' rows are apart: each copies its own beside the others.
    if (whole)
        SvgBands::copyInto(whole, band, raster.get());
    raster.reset();
    std::lock_guard lock(b.mutex);
    if (--b.left > 0)
        return std::nullopt;
    if (b.failed)
        return rasterize(b.job, true); // made whole, or the error that names the file
    Done d;
    d.tag = b.job.tag;
    d.surface = std::move(b.whole);
    if (b.job.store)
        d.toKeep = b.job.store->prepare(*b.job.bytes, b.job.width, b.job.height, d.surface.get());
    return d;
}

void ThreadRasterPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            return;
        const Task task = queue_.front();
        queue_.pop_front();
        ++running_;
        if (task.banded)
            ++task.banded->started;
        lock.unlock();
        std::optional<Done> d =
            task.banded ? makeBand(task) : std::optional<Done>(rasterize(task.job, true));
        // The raster is handed over first; the disk's part of keeping it waits for no one.
        std::optional<RasterStore::Entry> toKeep;
        if (d)
            toKeep = std::exchange(d->toKeep, std::nullopt);
        lock.lock();
        --running_;
        if (d)
            done_.push_back(std::move(*d));
        finished_.notify_all();
        if (toKeep)
            toWrite_.push_back({task.job.store, std::move(*toKeep)});
        // One worker at a time writes what is to be kept, the others go on making rasters:
        // files made side by side in one folder wait for each other in the system anyway.
        if (!toWrite_.empty() && !writing_) {
            writing_ = true;
            ++keeping_;
            while (!toWrite_.empty()) {
                const Keep keep = std::move(toWrite_.front());
                toWrite_.pop_front();
                lock.unlock();
                keep.store->write(keep.entry);
                lock.lock();
            }
            --keeping_;
            writing_ = false;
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
    const auto task = std::find_if(queue_.begin(), queue_.end(),
                                   [tag](const Task& t) { return t.job.tag == tag; });
    if (task == queue_.end() || (task->banded && task->banded->started > 0))
        return false;
    const std::shared_ptr<Banded> banded = task->banded;
    if (!banded) {
        queue_.erase(task);
        return true;
    }
    std::erase_if(queue_, [&](const Task& t) { return t.banded == banded; });
    return true;
}

size_t ThreadRasterPool::outstanding() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_ + done_.size();
}

} // namespace six
