// Rasters made by worker threads of the game's own, started as work arrives.
#pragma once

#include "platform/raster/RasterPool.h"

#include <condition_variable>
#include <deque>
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
    bool cancel(std::uint64_t tag) override;
    // Hands each result over as soon as it is done, one at a time, so that the caller makes
    // textures while the workers go on and no raster waits beside its texture.
    void drain(const std::function<void(Done&)>& take) override;
    size_t outstanding() const override;

private:
    void work();
    // One more worker while more waits than there are workers idle; false when none can start.
    bool startWorkerIfNeeded();

    const int maxThreads_;
    std::vector<std::thread> threads_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Job> queue_;
    std::vector<Done> done_;
    size_t running_ = 0;
    size_t keeping_ = 0; // workers writing a raster to the store, busy but waited for by no one
    bool stopping_ = false;
};

} // namespace six
