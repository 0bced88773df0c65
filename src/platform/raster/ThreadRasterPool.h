// Rasters made by worker threads of the game's own, started as work arrives; a large SVG not
// kept yet is made in bands of rows on several of them at once.
#pragma once

#include "platform/raster/RasterPool.h"
#include "platform/raster/SvgBands.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace six {

class ThreadRasterPool final : public RasterPool {
public:
    explicit ThreadRasterPool(int threads) : maxThreads_(threads) {}
    ~ThreadRasterPool() override;

    // Where no thread can be started, the calling thread makes the job at once.
    void submit(const Job& job) override;
    size_t takeDone(std::vector<Done>& out) override;
    void waitAll() override;
    // A job in bands is dropped while none of its bands is being made.
    bool cancel(std::uint64_t tag) override;
    // Hands each result over as soon as it is done, one at a time, so that the caller makes
    // textures while the workers go on and no raster waits beside its texture.
    void drain(const std::function<void(Done&)>& take) override;
    size_t outstanding() const override;

private:
    // A raster made in bands: the whole raster their rows are copied into as they come.
    struct Banded {
        Job job;
        SvgBands cut;
        std::mutex mutex; // over whole, left and failed
        SurfacePtr whole;
        size_t left = 0;
        bool failed = false;
        size_t started = 0; // under the pool's mutex
    };
    // What a worker makes: a job whole, or one band of one.
    struct Task {
        Job job;
        std::shared_ptr<Banded> banded;
        size_t band = 0;
    };

    void work();
    // Makes one band; the last band of a job makes its result (the whole raster, or the job
    // made whole on this thread where a band failed).
    std::optional<Done> makeBand(const Task& task);
    // The bands of a job that is worth cutting: a large SVG whose raster is not kept yet.
    SvgBands bandsOf(const Job& job) const;
    // Workers while more waits than there are workers idle; false when none can start.
    bool startWorkersIfNeeded();

    const int maxThreads_;
    std::vector<std::thread> threads_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Task> queue_;
    std::vector<Done> done_;
    size_t running_ = 0;
    // Rasters to be written to their store, by one worker at a time.
    struct Keep {
        const RasterStore* store;
        RasterStore::Entry entry;
    };
    std::deque<Keep> toWrite_;
    bool writing_ = false;
    size_t keeping_ = 0; // workers writing a raster to the store, busy but waited for by no one
    bool stopping_ = false;
};

} // namespace six
