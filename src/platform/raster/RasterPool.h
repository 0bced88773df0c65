// SVG rasterization off the main thread: a few worker threads (in the page, the page's raster
// workers) turn image files into surfaces of a given size; the main thread takes the finished
// ones and makes textures of them (only the thread that draws may make textures).
#pragma once

#include "platform/sdl/SdlHandles.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace six {

class RasterPool {
public:
    struct Job {
        std::uint64_t tag = 0;                    // the caller's, handed back with the result
        const std::vector<char>* bytes = nullptr; // the file; must outlive the job
        const std::filesystem::path* path = nullptr;
        bool svg = true;
        int width = 0, height = 0; // pixels, for an SVG
    };
    struct Done {
        std::uint64_t tag = 0;
        SurfacePtr surface; // nullptr on failure
        std::string error;  // why, naming the file
    };

    // Up to `threads` workers, started as work arrives; with none the jobs wait for the calling
    // thread. Where there are no threads (the page) the page's raster workers make them, and
    // where it has none (or `threads` is 0) the calling thread does.
    explicit RasterPool(int threads);
    ~RasterPool(); // waits for the jobs running now; the queued ones are dropped
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

    // Queues a job (in the page: hands it to the page's workers). Without workers it waits for
    // takeDone() or drain() to make it.
    void submit(const Job& job);
    // Moves the finished results into `out` (appended); returns how many. Without workers it
    // first makes the next job waiting, one a call, so that a turn never makes more than one;
    // in the page it takes one of the page's workers' rasters a call.
    size_t takeDone(std::vector<Done>& out);
    // Blocks until every submitted job is done (the page's thread cannot wait for its workers:
    // it makes what they have not sent back itself, and drops their copies when they come).
    void waitAll();
    // Drops a job still waiting in the queue (not one being made); false when there is none.
    bool cancel(std::uint64_t tag);
    // Hands every submitted job's result to `take` and returns once all are handed: with
    // workers as they finish, without them each made in turn and handed over before the next
    // is made, so that only one raster is ever held.
    void drain(const std::function<void(Done&)>& take);
    // Jobs submitted and not yet taken.
    size_t outstanding() const;
    // Whether jobs wait to be made by the calling thread (no worker threads at all).
    bool onCaller() const { return maxThreads_ == 0 && !onPage(); }
    // Whether the page's workers make the jobs: they come back over the turns that follow, and
    // the thread never waits for them.
    bool onPage() const { return pageWorkers_ > 0; }

    // Rasterizes one file at once on the calling thread.
    static Done rasterize(const Job& job);

private:
    void work();

    const int maxThreads_;
    int pageWorkers_ = 0;
    std::vector<std::pair<int, Job>> posted_; // handed to the page's workers, by number
    int nextPosted_ = 0;
    std::vector<std::thread> threads_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Job> queue_;
    std::vector<Done> done_;
    size_t running_ = 0;
    bool stopping_ = false;
};

} // namespace six
