// What every raster pool shares: one file rasterized, and a drain that waits for all.
#include "platform/raster/RasterPool.h"

#include <SDL_image.h>

namespace six {

RasterPool::Done RasterPool::rasterize(const Job& job) {
    Done d;
    d.tag = job.tag;
    SDL_RWops* rw = SDL_RWFromConstMem(job.bytes->data(), static_cast<int>(job.bytes->size()));
    if (!rw) {
        d.error = "cannot read the image file " + job.path->string();
        return d;
    }
    d.surface.reset(job.svg ? IMG_LoadSizedSVG_RW(rw, job.width, job.height) : IMG_Load_RW(rw, 0));
    SDL_RWclose(rw);
    if (!d.surface)
        d.error = "broken image file " + job.path->string() + ": " + IMG_GetError();
    return d;
}

void RasterPool::drain(const std::function<void(Done&)>& take) {
    waitAll();
    std::vector<Done> done;
    takeDone(done);
    for (Done& d : done)
        take(d);
}

} // namespace six
