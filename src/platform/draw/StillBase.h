// The table's own image, which lies under everything, and the still images drawn next that are
// copied at their own size, drawn once into a texture of the output's own pixel format: a damaged
// area drawn straight into a window's surface starts from one plain copy of them rather than from
// a fill, a copy that changes every pixel's format and a blend of each image.
#pragma once

#include "platform/draw/ImagePainter.h"
#include "platform/raster/ImageCache.h"
#include "runtime/Canvas.h"

#include <vector>

namespace six {

class StillBase {
public:
    // `format`: the output's pixel format.
    StillBase(SDL_Renderer* renderer, ImagePainter& painter, const ImageCache& cache, Uint32 format)
        : renderer_(renderer), painter_(painter), cache_(cache), format_(format) {}

    // Draws the `count` images from `first` on (the table's image, then images the painter
    // copies whole, so that their pixels do not depend on the area) over black within `area` of
    // the output, from the copy (made anew when the images, the table's pixels `table` on an
    // output of w x h, or the rasters changed); false when no copy can be made (the caller draws
    // as before).
    bool draw(const ImageDraw* first, size_t count, const SDL_Rect& table, int w, int h,
              const SDL_Rect& area);
    // Gives the copy up (drawing goes elsewhere for a while).
    void release() { texture_.reset(); }

private:
    bool remake(const ImageDraw* first, size_t count, const SDL_Rect& table, int w, int h);

    SDL_Renderer* renderer_;
    ImagePainter& painter_;
    const ImageCache& cache_;
    Uint32 format_;
    TexturePtr texture_;
    // What the copy holds.
    std::vector<ImageDraw> drawn_;
    SDL_Rect table_{0, 0, 0, 0};
    int w_ = 0, h_ = 0, rasters_ = -1;
    bool failed_ = false; // a copy could not be made: not tried again
};

} // namespace six
