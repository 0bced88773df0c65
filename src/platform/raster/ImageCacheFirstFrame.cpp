// What the first frame draws: noted for the next start's first frame on the desktop, and, in
// the page, whether a present has the rasters of every image it draws.
#include "platform/raster/ImageCache.h"

#include <algorithm>
#include <future>
#include <string>
#include <system_error>
#include <vector>

namespace six {

void ImageCache::keepFirstDrawn() {
    noting_ = false;
    if (!store_ || generation() != startGeneration_)
        return; // another size by now: what was drawn is no hint for a start at this one
    std::vector<std::string> names;
    for (size_t i = 0; i < drawn_.size(); ++i)
        for (size_t f = 0; f < drawn_[i].size(); ++f)
            if (drawn_[i][f]) {
                const RasterPool::Job j = job(static_cast<ImageId>(i), static_cast<int>(f), 2);
                names.push_back(store_->entryPath(*j.bytes, j.width, j.height).filename().string());
            }
    std::sort(names.begin(), names.end());
    if (names == hinted_)
        return;
    // Written beside the passes: putting the file in place waits for the disk. Without raster
    // threads there may be no threads at all (the page without workers), and a thread asked for
    // there never runs: its future would wait for ever.
    const auto write = [store = *store_, names = std::move(names)] { store.keepFirstDrawn(names); };
    if (pool_->onCaller()) {
        write();
        return;
    }
    try {
        keeping_ = std::async(std::launch::async, write);
    } catch (const std::system_error&) {
        write();
    }
}

bool ImageCache::hasAny(ImageId id, int frame) const {
    const Steps& steps = entries_[static_cast<size_t>(id)][static_cast<size_t>(frame)];
    return std::any_of(steps.begin(), steps.end(), [](const Entry& e) { return !!e.texture; });
}

bool ImageCache::canDraw(const DrawList& list, ImageId also) {
    if (ready_)
        return true;
    bool all = true;
    const auto need = [&](ImageId id, int frame) {
        if (id < 0 || static_cast<size_t>(id) >= sources_.size())
            return;
        const int n = static_cast<int>(sources_[static_cast<size_t>(id)].size());
        const int f = ((frame % n) + n) % n;
        asked_[static_cast<size_t>(id)][static_cast<size_t>(f)] = true;
        all = all && hasAny(id, f);
    };
    need(also, 0);
    // (What the painter leaves out is not waited for.)
    for (const ImageDraw& d : list.images)
        if (d.alpha > 0 && d.scale > 0)
            need(d.image, d.frame);
    for (const ParticleDraw& p : list.particles)
        if (p.alpha > 0 && p.scaleX > 0 && p.scaleY > 0)
            need(p.shape, 0);
    letThrough_ = letThrough_ || all;
    return all;
}

} // namespace six
