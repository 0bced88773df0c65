// The page's raster workers (web/loader.js starts them, PageRasterWorker.cpp is their program):
// rasters handed over and taken back by number, the same pixels as the game's own thread makes.
#pragma once

#include "platform/sdl/SdlHandles.h"

#include <string>
#include <vector>

namespace six {

// How many workers the page runs; 0 when it has none (the game rasterizes on its own thread).
int pageRasterWorkers();
// Hands a file to the workers, to be drawn within width x height, its proportions kept, and
// with `bands` of 2 or more cut into that many bands of rows (SvgBands) made side by side;
// returns the raster's number.
int postPageRaster(const std::vector<char>& bytes, int width, int height, int bands);
// The number of a raster of the same file (its path and the same bytes) at the same size in as
// many bands that the page started before the game ran, now the caller's; -1 when there is none.
int claimPageRaster(const std::string& path, const std::vector<char>& bytes, int width, int height,
                    int bands);

// Sends the GL commands given so far (the textures' uploads) to the GPU now, rather than with
// the next present: the browser's GPU work on them is then done while the page waits for the
// next rasters, not after the first present.
void flushPageUploads();

struct PageRaster {
    int id = -1;
    bool lost = false;  // its worker stopped before it was made: the caller makes it
    SurfacePtr surface; // nullptr when it failed
    std::string error;  // why it failed
};
// The next raster the workers finished, in the order they finished; false when none has.
bool takePageRaster(PageRaster& out);
// The same among the rasters of these numbers only (the others stay for a later take).
bool takePageRaster(PageRaster& out, const std::vector<int>& among);

} // namespace six
