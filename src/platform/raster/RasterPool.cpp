// The rasterizing workers.
#include "platform/raster/RasterPool.h"

#include <SDL_image.h>
#include <algorithm>
#include <system_error>
#include <utility>

#ifdef __EMSCRIPTEN__
#include "platform/raster/PageRasters.h"
#endif

namespace six {

namespace {

// A browser build without threads rasterizes on the calling thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

} // namespace

RasterPool::RasterPool(int threads) : maxThreads_(kThreads ? std::max(0, threads) : 0) {
#ifdef __EMSCRIPTEN__
    if (!kThreads && threads != 0)
        pageWorkers_ = pageRasterWorkers();
#endif
}

RasterPool::~RasterPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

RasterPool::Done RasterPool::rasterize(const Job& job) {
    Done d;
    d.tag = job.tag;
    SDL_RWops* rw = SDL_RWFromConstMem(job.bytes->data(), static_cast<int>(job.bytes->size()));
    if (!rw) {
        d.error = "cannot read the image file " + job.path->string();
        return d;
    }
    d.surface.reset(job.svg ? IMG_LoadSizedSVG_RW(rw, job.width, job.height) : IMG_Load_RW(rw, 0));
    SDL_RWclose(rw);
    if (!d.surface)
        d.error = "broken image file " + job.path->string() + ": " + IMG_GetError();
    return d;
}

void RasterPool::submit(const Job& job) {
#ifdef __EMSCRIPTEN__
    if (onPage() && job.svg) {
        const int id = nextPosted_++;
        posted_.emplace_back(id, job);
        postPageRaster(id, *job.bytes, job.width, job.height);
        return;
    }
#endif
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
        if (onCaller())
            return; // made by takeDone() or drain()
        // One more worker while there is more waiting than there are workers idle.
        const size_t idle = threads_.size() - std::min(threads_.size(), running_);
        if (queue_.size() > idle && threads_.size() < static_cast<size_t>(maxThreads_)) {
            try {
                threads_.emplace_back([this] {
                    work();
                    // SDL keeps its error text in this thread's storage, which no one else
                    // frees.
                    SDL_TLSCleanup();
                });
            } catch (const std::system_error&) {
                // No threads to be had: what the workers there are (or this thread) do it.
            }
        }
        if (!threads_.empty()) {
            wake_.notify_one();
            return;
        }
        queue_.pop_back();
    }
    Done d = rasterize(job);
    std::lock_guard lock(mutex_);
    done_.push_back(std::move(d));
}

void RasterPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            return;
        const Job job = queue_.front();
        queue_.pop_front();
        ++running_;
        lock.unlock();
        Done d = rasterize(job);
        lock.lock();
        --running_;
        done_.push_back(std::move(d));
        finished_.notify_all();
    }
}

size_t RasterPool::takeDone(std::vector<Done>& out) {
#ifdef __EMSCRIPTEN__
    // One raster of the page's workers a call (the caller makes it a texture before the next).
    for (PageRaster r; done_.empty() && takePageRaster(r);) {
        const auto it = std::find_if(posted_.begin(), posted_.end(),
                                     [&r](const auto& p) { return p.first == r.id; });
        if (it == posted_.end())
            continue; // made here meanwhile (waitAll)
        const Job job = it->second;
        posted_.erase(it);
        if (r.lost) {
            done_.push_back(rasterize(job));
            continue;
        }
        Done d;
        d.tag = job.tag;
        d.surface = std::move(r.surface);
        if (!d.surface)
            d.error = "broken image file " + job.path->string() + ": " + r.error;
        done_.push_back(std::move(d));
    }
#endif
    if (onCaller() && !queue_.empty()) {
        const Job job = queue_.front();
        queue_.pop_front();
        done_.push_back(rasterize(job));
    }
    std::lock_guard lock(mutex_);
    const size_t n = done_.size();
    for (Done& d : done_)
        out.push_back(std::move(d));
    done_.clear();
    return n;
}

void RasterPool::waitAll() {
    for (const auto& p : posted_)
        done_.push_back(rasterize(p.second));
    posted_.clear();
    if (onCaller() || onPage()) {
        for (; !queue_.empty(); queue_.pop_front())
            done_.push_back(rasterize(queue_.front()));
        return;
    }
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

bool RasterPool::cancel(std::uint64_t tag) {
    std::lock_guard lock(mutex_);
    const auto job =
        std::find_if(queue_.begin(), queue_.end(), [tag](const Job& j) { return j.tag == tag; });
    if (job == queue_.end())
        return false;
    queue_.erase(job);
    return true;
}

void RasterPool::drain(const std::function<void(Done&)>& take) {
    std::vector<Done> done;
    if (onCaller()) {
        // What was made before, then the rest.
        done.swap(done_);
        for (Done& d : done)
            take(d);
        while (!queue_.empty()) {
            const Job job = queue_.front();
            queue_.pop_front();
            Done d = rasterize(job);
            take(d);
        }
        return;
    }
    waitAll();
    takeDone(done);
    for (Done& d : done)
        take(d);
}

size_t RasterPool::outstanding() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_ + done_.size() + posted_.size();
}

} // namespace six
