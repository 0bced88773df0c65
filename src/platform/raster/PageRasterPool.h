// Rasters made by the page's raster workers (PageRasters.h), taken back one a pass; images that
// are not SVG, and jobs a worker lost, are made on the page's thread.
#pragma once

#include "platform/raster/RasterPool.h"

#include <utility>

namespace six {

class PageRasterPool final : public RasterPool {
public:
    void submit(const Job& job) override;
    size_t takeDone(std::vector<Done>& out) override;
    // One raster a call too, the first of the wanted ones to have come.
    size_t takeWanted(std::vector<Done>& out,
                      const std::function<bool(std::uint64_t tag)>& wanted) override;
    // Makes here what the workers have not sent back (their copies are dropped when they come).
    void waitAll() override;
    bool cancel(std::uint64_t) override { return false; } // nothing waits on this thread
    size_t outstanding() const override { return done_.size() + posted_.size(); }
    void madeTextures() override;
    bool onPage() const override { return true; }

    // Makes a job's raster on the page's thread, a large SVG in the workers' bands, band after
    // band, so that it has their pixels; whole when it is not cut or a band fails.
    static Done makeHere(const Job& job, bool keepLater = false);

private:
    // Moves the workers' next raster into done_, or with `among` the next of those numbers;
    // false when none has come.
    bool takeOne(const std::vector<int>* among = nullptr);

    std::vector<std::pair<int, Job>> posted_; // handed to the page's workers, by number
    std::vector<Done> done_;
};

} // namespace six
