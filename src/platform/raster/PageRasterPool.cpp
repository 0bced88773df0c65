// The page's choice of raster pool and its workers' pool: the page has no threads, so the
// page's raster workers make the SVGs, or where it has none the page's thread does. Either way
// a large raster is cut into the same bands (SvgBands), so one art at one size has one set of
// pixels on the page.
#include "platform/raster/PageRasterPool.h"

#include "platform/raster/CallerRasterPool.h"
#include "platform/raster/PageRasters.h"
#include "platform/raster/SvgBands.h"

#include <algorithm>

namespace six {

std::unique_ptr<RasterPool> RasterPool::make(int threads) {
    if (threads != 0 && pageRasterWorkers() > 0)
        return std::make_unique<PageRasterPool>();
    return std::make_unique<CallerRasterPool>(&PageRasterPool::makeHere);
}

RasterPool::Done PageRasterPool::makeHere(const Job& job, bool keepLater) {
    if (job.svg && !job.store) {
        SurfacePtr banded = SvgBands::makeHere(*job.bytes, job.width, job.height);
        if (banded) {
            Done d;
            d.tag = job.tag;
            d.surface = std::move(banded);
            return d;
        }
    }
    return rasterize(job, keepLater); // whole (or the error that names the file)
}

void PageRasterPool::submit(const Job& job) {
    if (!job.svg) {
        done_.push_back(rasterize(job));
        return;
    }
    // The page may have started it already, before the game ran.
    const int bands = SvgBands::countFor(job.width, job.height);
    int id = claimPageRaster(job.path->string(), *job.bytes, job.width, job.height, bands);
    if (id < 0)
        id = postPageRaster(*job.bytes, job.width, job.height, bands);
    posted_.emplace_back(id, job);
}

bool PageRasterPool::takeOne(const std::vector<int>* among) {
    for (PageRaster r; among ? takePageRaster(r, *among) : takePageRaster(r);) {
        const auto it = std::find_if(posted_.begin(), posted_.end(),
                                     [&r](const auto& p) { return p.first == r.id; });
        if (it == posted_.end())
            continue; // made here meanwhile (waitAll), or started by the page and not asked for
        const Job job = it->second;
        posted_.erase(it);
        if (r.lost) {
            done_.push_back(makeHere(job));
            return true;
        }
        Done d;
        d.tag = job.tag;
        d.surface = std::move(r.surface);
        if (!d.surface)
            d.error = "broken image file " + job.path->string() + ": " + r.error;
        done_.push_back(std::move(d));
        return true;
    }
    return false;
}

size_t PageRasterPool::takeDone(std::vector<Done>& out) {
    // One raster a call: the caller makes it a texture before the next.
    if (done_.empty())
        takeOne();
    const size_t n = done_.size();
    for (Done& d : done_)
        out.push_back(std::move(d));
    done_.clear();
    return n;
}

size_t PageRasterPool::takeWanted(std::vector<Done>& out,
                                  const std::function<bool(std::uint64_t tag)>& wanted) {
    const auto take = [&] {
        size_t n = 0;
        for (auto it = done_.begin(); it != done_.end();) {
            if (!wanted(it->tag)) {
                ++it;
                continue;
            }
            out.push_back(std::move(*it));
            it = done_.erase(it);
            ++n;
        }
        return n;
    };
    if (const size_t n = take(); n > 0)
        return n;
    std::vector<int> among;
    for (const auto& p : posted_)
        if (wanted(p.second.tag))
            among.push_back(p.first);
    if (among.empty() || !takeOne(&among))
        return 0;
    return take();
}

void PageRasterPool::madeTextures() {
    flushPageUploads();
}

void PageRasterPool::waitAll() {
    for (const auto& p : posted_)
        done_.push_back(makeHere(p.second));
    posted_.clear();
}

} // namespace six
