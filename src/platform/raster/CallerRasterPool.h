// Rasters made by the calling thread, one a take, where there are no workers.
#pragma once

#include "platform/raster/RasterPool.h"

#include <deque>

namespace six {

class CallerRasterPool final : public RasterPool {
public:
    // How a job is made: RasterPool::rasterize, or the page's own (in the workers' bands).
    using Maker = Done (*)(const Job& job, bool keepLater);
    explicit CallerRasterPool(Maker maker = &RasterPool::rasterize) : make_(maker) {}

    void submit(const Job& job) override;
    size_t takeDone(std::vector<Done>& out) override;
    void waitAll() override;
    bool cancel(std::uint64_t tag) override;
    // What was made before, then each waiting job made just before it is handed over.
    void drain(const std::function<void(Done&)>& take) override;
    size_t outstanding() const override { return queue_.size() + done_.size(); }
    bool onCaller() const override { return true; }

private:
    Maker make_;
    std::deque<Job> queue_;
    std::vector<Done> done_;
};

} // namespace six
