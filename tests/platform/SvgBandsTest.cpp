// Bands of an SVG's raster: put together they make the whole raster's size and, but for the last
// bit of a colour here and there, its pixels; only a root of the plain kind is cut.
#include "platform/raster/SvgBands.h"

#include "platform/raster/RasterPool.h"
#include "platform/sdl/SdlSession.h"
#include "support/TableFixture.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace six {
namespace {

std::vector<char> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

SurfacePtr whole(const std::vector<char>& file, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    return s;
}

// Art whose every row differs from the next: stripes a unit high across a gradient and a ring,
// so that a band a row off shows at once.
std::vector<char> stripes() {
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"210\" "
                    "viewBox=\"0 0 100 210\"><defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" "
                    "x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#ff2000\"/>"
                    "<stop offset=\"1\" stop-color=\"#0020ff\"/></linearGradient></defs>"
                    "<rect width=\"100\" height=\"210\" fill=\"url(#g)\"/>";
    for (int y = 0; y < 210; y += 2)
        s += "<rect y=\"" + std::to_string(y) + "\" width=\"100\" height=\"1\" fill=\"#fff\" " +
             "fill-opacity=\"0.6\"/>";
    s += "<circle cx=\"50\" cy=\"105\" r=\"40\" fill=\"none\" stroke=\"#000\" "
         "stroke-width=\"3\"/></svg>";
    return bytesOf(s);
}

std::vector<char> tableArt() {
    std::ifstream in(test::assetsDir() / "images" / "table.svg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SvgBandsTest, BandsPutTogetherShowWhatTheWholeRasterShows) {
    SdlSession session(0);
    const std::vector<char> art = stripes(), table = tableArt();
    const struct {
        const char* what;
        const std::vector<char>& file;
        int width, height, count;
    } cases[] = {
        {"the width sets the scale", art, 97, 400, 4},
        {"the height sets the scale", art, 300, 203, 3},
        {"the art's own size", art, 100, 210, 2},
        {"as many bands as rows", art, 2, 5, 8},
        {"the table at a phone's size", table, 425, 921, 4},
        {"the table twice as large", table, 1080, 2340, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SurfacePtr truth = whole(c.file, c.width, c.height);
        ASSERT_TRUE(truth);
        const SvgBands cut = SvgBands::cut(c.file, c.width, c.height, c.count);
        EXPECT_EQ(cut.width, truth->w);
        EXPECT_EQ(cut.height, truth->h);
        ASSERT_EQ(cut.bands.size(), static_cast<size_t>(std::min(c.count, truth->h)));
        SurfacePtr put;
        int row = 0;
        for (const SvgBands::Band& band : cut.bands) {
            EXPECT_EQ(band.firstRow, row); // one after another, every row once
            row += band.rows;
            const SurfacePtr raster = cut.rasterize(band);
            ASSERT_TRUE(raster);
            if (!put)
                put = cut.makeWhole(raster.get());
            SvgBands::copyInto(put.get(), band, raster.get());
        }
        EXPECT_EQ(row, truth->h);
        ASSERT_EQ(put->format->format, truth->format->format);
        // A band's edges fall a little elsewhere in single precision: a gradient's colour a step
        // off, or an edge through one of SDL_image's five samples a row taken on the other side
        // (a fifth of the contrast, 31 across these stripes). A band a row off or left out
        // differs almost everywhere.
        int largest = 0;
        long differing = 0;
        for (int y = 0; y < truth->h; ++y) {
            const auto* a = static_cast<const Uint8*>(truth->pixels) + y * truth->pitch;
            const auto* b = static_cast<const Uint8*>(put->pixels) + y * put->pitch;
            for (int x = 0; x < truth->w * 4; ++x) {
                const int d = std::abs(a[x] - b[x]);
                largest = std::max(largest, d);
                differing += d > 0 ? 1 : 0;
            }
        }
        EXPECT_LE(largest, 255 / 5);
        EXPECT_LE(differing, static_cast<long>(truth->w) * truth->h * 4 / 20);
    }
}

// A raster made band after band on one thread (the page's own, where it has no raster workers)
// has the pixels of the desktop's workers, which make the bands side by side; what is not cut
// is left to the whole raster.
TEST(SvgBandsTest, BandsMadeOnOneThreadAreTheWorkersBands) {
    SdlSession session(0);
    const std::vector<char> table = tableArt();
    const std::filesystem::path path = "table.svg";
    const auto rows = [](const SDL_Surface* s) {
        std::vector<Uint8> out;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            out.insert(out.end(), row, row + static_cast<size_t>(s->w) * 4);
        }
        return out;
    };
    // The table on a phone at device scale 3 (eight bands) and at 2 (four).
    for (const auto& [width, height] : {std::pair{1169, 2532}, std::pair{779, 1688}}) {
        SCOPED_TRACE(width);
        const SurfacePtr here = SvgBands::makeHere(table, width, height);
        ASSERT_TRUE(here);
        RasterPool::Job job;
        job.bytes = &table;
        job.path = &path;
        job.width = width;
        job.height = height;
        std::vector<Uint8> made;
        const auto pool = RasterPool::make(3);
        pool->submit(job);
        pool->drain([&](RasterPool::Done& d) {
            ASSERT_TRUE(d.surface) << d.error;
            made = rows(d.surface.get());
        });
        EXPECT_EQ(here->w, width);
        EXPECT_TRUE(rows(here.get()) == made);
        EXPECT_FALSE(rows(here.get()) == rows(whole(table, width, height).get()));
    }
    EXPECT_FALSE(SvgBands::makeHere(table, 100, 200)); // too small to cut
    EXPECT_FALSE(SvgBands::makeHere(bytesOf("<svg width=\"800\" height=\"900\"/>"), 800, 900));
}

TEST(SvgBandsTest, OnlyAPlainRootIsCut) {
    const auto root = [](const std::string& attributes) {
        return bytesOf("<?xml version=\"1.0\"?>\n<svg " + attributes +
                       "><rect width=\"100\" height=\"200\" fill=\"#c00\"/></svg>");
    };
    const std::string plain = "xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"200\"";
    const struct {
        const char* what;
        std::vector<char> file;
        int count;
        size_t bands;
    } cases[] = {
        {"plain", root(plain + " viewBox=\"0 0 100 200\""), 4, 4},
        {"its view box apart by commas, a version and a second name space",
         root(plain + " viewBox='0,0,100,200' version=\"1.1\" "
                      "xmlns:xlink=\"http://www.w3.org/1999/xlink\""),
         3, 3},
        {"one band", root(plain + " viewBox=\"0 0 100 200\""), 1, 0},
        {"no view box", root(plain), 4, 0},
        {"a view box from elsewhere", root(plain + " viewBox=\"10 0 100 200\""), 4, 0},
        {"a view box of another size", root(plain + " viewBox=\"0 0 50 100\""), 4, 0},
        {"a width in a unit", root("width=\"100mm\" height=\"200\" viewBox=\"0 0 100 200\""), 4, 0},
        {"the art placed otherwise",
         root(plain + " viewBox=\"0 0 100 200\" preserveAspectRatio=\"none\""), 4, 0},
        {"a root that ends at once", bytesOf("<svg width=\"100\" height=\"200\"/>"), 4, 0},
        {"a root cut short", bytesOf("<svg width=\"100\" height=\"200"), 4, 0},
        {"no root at all", bytesOf("not an image"), 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SvgBands::cut(c.file, 50, 100, c.count).bands.size(), c.bands);
    }
}

} // namespace
} // namespace six
