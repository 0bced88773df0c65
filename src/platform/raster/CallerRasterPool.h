// Rasters made by the calling thread, one a take, where there are no workers.
#pragma once

#include "platform/raster/RasterPool.h"

#include <deque>

namespace six {

class CallerRasterPool final : public RasterPool {
public:
    void submit(const Job& job) override;
    size_t takeDone(std::vector<Done>& out) override;
    void waitAll() override;
    bool cancel(std::uint64_t tag) override;
    // What was made before, then each waiting job made just before it is handed over.
    void drain(const std::function<void(Done&)>& take) override;
    size_t outstanding() const override { return queue_.size() + done_.size(); }
    bool onCaller() const override { return true; }

private:
    std::deque<Job> queue_;
    std::vector<Done> done_;
};

} // namespace six
