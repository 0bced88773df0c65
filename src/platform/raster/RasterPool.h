// SVG rasterization off the drawing thread: files become surfaces, and the drawing thread makes
// textures of them; one interface, made by threads, the page's workers or the caller.
#pragma once

#include "platform/sdl/SdlHandles.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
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

    // Up to `threads` worker threads on the desktop, the page's raster workers in the page, and
    // the calling thread where there are none (or `threads` is 0).
    static std::unique_ptr<RasterPool> make(int threads);
    virtual ~RasterPool() = default; // waits for the jobs being made; the queued ones are dropped

    // Queues a job. On the caller it waits for takeDone() or drain() to make it.
    virtual void submit(const Job& job) = 0;
    // Moves the finished results into `out` (appended); returns how many. On the caller it
    // first makes the next job waiting, and from the page's workers it takes one raster: one
    // a call, so that a pass never makes more than one.
    virtual size_t takeDone(std::vector<Done>& out) = 0;
    // Blocks until every submitted job is done (the page's thread cannot wait for its workers:
    // it makes what they have not sent back itself, and drops their copies when they come).
    virtual void waitAll() = 0;
    // Drops a job still waiting in the queue (not one being made); false when there is none.
    virtual bool cancel(std::uint64_t tag) = 0;
    // Hands every submitted job's result to `take` and returns once all are handed: as they
    // finish, or on the caller each made just before it is handed, so that one raster is held.
    virtual void drain(const std::function<void(Done&)>& take);
    // Jobs submitted and not yet taken.
    virtual size_t outstanding() const = 0;
    // Whether jobs wait to be made by the calling thread (no workers at all).
    virtual bool onCaller() const { return false; }
    // Whether the page's workers make the jobs: they come back over the passes that follow, and
    // the thread never waits for them.
    virtual bool onPage() const { return false; }

    // Rasterizes one file at once on the calling thread.
    static Done rasterize(const Job& job);

protected:
    RasterPool() = default;
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;
};

} // namespace six
