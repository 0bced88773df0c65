// A large SVG's raster cut into bands of rows, each rasterized on a worker of its own and copied
// into the whole: a band is the file with its view box cut down to the band's rows.
#pragma once

#include "platform/sdl/SdlHandles.h"

#include <string>
#include <vector>

namespace six {

struct SvgBands {
    // One band: its own file, the rows of the whole raster it makes, and the size SDL_image is
    // asked for (one of them 0: the scale then comes from the other alone, as the whole's does).
    struct Band {
        std::string bytes;
        int firstRow = 0, rows = 0;
        int askWidth = 0, askHeight = 0;
    };

    // About the pixels of a band: the table's art at a phone's size comes in four bands; no art
    // comes in more than eight.
    static constexpr long long kBandPixels = 100'000;
    static constexpr long long kMaxBands = 8;

    int width = 0, height = 0; // the whole raster's size, as SDL_image makes it
    std::vector<Band> bands;   // top to bottom; none when the raster is not cut

    // Cuts the raster of an SVG file asked for at width x height into `count` bands of rows.
    // No bands when the file's root is not of the plain kind this understands (a width and a
    // height, a view box from 0,0 of that very size, nothing else that places the art) or the
    // raster has fewer rows than bands.
    static SvgBands cut(const std::vector<char>& file, int width, int height, int count);
    // How many bands a raster of width x height is cut into: from its size alone, never from
    // the workers there are, so that a raster has the same pixels on every machine and every
    // path that makes it (below 2 it is made whole).
    static int countFor(int width, int height);
    // The raster of an SVG file asked for at width x height, cut as countFor says and its bands
    // made one after another on the calling thread: the pixels of the same bands made side by
    // side. nullptr when the raster is not cut or a band will not rasterize.
    static SurfacePtr makeHere(const std::vector<char>& file, int width, int height);

    // Rasterizes a band; nullptr when SDL_image will not, or when its raster does not cover the
    // band's rows at the whole raster's width.
    SurfacePtr rasterize(const Band& band) const;
    // Makes the whole raster, of a band's pixel format, for the bands to be copied into.
    SurfacePtr makeWhole(const SDL_Surface* bandRaster) const;
    // Copies a band's raster into its rows of the whole one.
    static void copyInto(SDL_Surface* whole, const Band& band, const SDL_Surface* bandRaster);
};

} // namespace six
