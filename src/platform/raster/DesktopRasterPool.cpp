// The desktop's choice of raster pool: threads of the game's own, or the caller with none.
#include "platform/raster/CallerRasterPool.h"
#include "platform/raster/ThreadRasterPool.h"

namespace six {

std::unique_ptr<RasterPool> RasterPool::make(int threads) {
    if (threads > 0)
        return std::make_unique<ThreadRasterPool>(threads);
    return std::make_unique<CallerRasterPool>();
}

} // namespace six
