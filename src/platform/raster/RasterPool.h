// SVG rasterization off the drawing thread: files become surfaces, and the drawing thread makes
// textures of them; one interface, made by threads, the page's workers or the caller.
#pragma once

#include "platform/raster/RasterStore.h"
#include "platform/sdl/SdlHandles.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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
        // Where an SVG's raster is looked for first and kept once made; none: made every time.
        const RasterStore* store = nullptr;
    };
    struct Done {
        std::uint64_t tag = 0;
        SurfacePtr surface; // nullptr on failure
        std::string error;  // why, naming the file
        // A raster made anew, to be kept in the job's store once it is handed over.
        std::optional<RasterStore::Entry> toKeep;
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
    // As takeDone, but only results whose tag `wanted` accepts, the others left for a later
    // call: in the page, where they wait outside the game's memory. The other pools hold their
    // results in memory already, and take them all.
    virtual size_t takeWanted(std::vector<Done>& out,
                              const std::function<bool(std::uint64_t tag)>& wanted) {
        (void)wanted;
        return takeDone(out);
    }
    // Blocks until every submitted job is done (the page's thread cannot wait for its workers:
    // it makes what they have not sent back itself, and drops their copies when they come).
    virtual void waitAll() = 0;
    // Drops a job still waiting in the queue (not one being made); false when there is none.
    virtual bool cancel(std::uint64_t tag) = 0;
    // Hands every submitted job's result to `take` and returns once all are handed: as they
    // finish, or on the caller each made just before it is handed, so that one raster is held.
    virtual void drain(const std::function<void(Done&)>& take);
    // Told once textures have been made of results it handed over: the page sends what was
    // uploaded to the GPU at once, so that it is done while the page waits for the rest.
    virtual void madeTextures() {}
    // Jobs submitted and not yet taken.
    virtual size_t outstanding() const = 0;
    // Whether jobs wait to be made by the calling thread (no workers at all).
    virtual bool onCaller() const { return false; }
    // Whether the page's workers make the jobs: they come back over the passes that follow, and
    // the thread never waits for them.
    virtual bool onPage() const { return false; }

    // Rasterizes one file at once on the calling thread, or loads its kept raster from the
    // job's store. A raster made anew is kept at once, or with keepLater left in toKeep for the
    // caller to write (keep()) once it has handed the raster over.
    static Done rasterize(const Job& job, bool keepLater = false);
    // Writes what a raster left to be kept.
    static void keep(const Job& job, Done& done);

protected:
    RasterPool() = default;
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;
};

} // namespace six
