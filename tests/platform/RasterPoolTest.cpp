// Rasters without workers (the page's without its raster workers): the pool's jobs wait until
// the caller takes them, one made a call, and a drain makes each one just before handing it
// over, so one raster is held at most. With workers, a large SVG is made in bands.
#include "platform/raster/RasterPool.h"

#include "platform/raster/SvgBands.h"
#include "support/TableFixture.h"

#include <SDL_image.h>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace six {
namespace {

std::vector<char> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(RasterPoolTest, WithoutWorkersEachTakeMakesOneJobAndADrainMakesEachJustBeforeHandingIt) {
    const std::vector<char> square =
        bytesOf("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
                "<rect width='4' height='4' fill='#c00'/></svg>");
    const std::vector<char> broken = bytesOf("not an image");
    const std::filesystem::path squarePath = "square.svg", brokenPath = "broken.png";
    const auto made = RasterPool::make(0);
    RasterPool& pool = *made;
    for (std::uint64_t tag = 1; tag <= 4; ++tag) {
        RasterPool::Job job;
        job.tag = tag;
        job.bytes = tag == 3 ? &broken : &square;
        job.path = tag == 3 ? &brokenPath : &squarePath;
        job.svg = tag != 3;
        job.width = job.height = static_cast<int>(8 * tag);
        pool.submit(job);
    }
    // Nothing is made until asked.
    EXPECT_EQ(pool.outstanding(), 4u);
    std::vector<RasterPool::Done> out;
    EXPECT_EQ(pool.takeDone(out), 1u);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].tag, 1u);
    ASSERT_TRUE(out[0].surface);
    EXPECT_EQ(out[0].surface->w, 8);
    EXPECT_EQ(pool.outstanding(), 3u);

    std::vector<std::uint64_t> tags;
    std::vector<size_t> leftAtEach;
    pool.drain([&](RasterPool::Done& d) {
        tags.push_back(d.tag);
        leftAtEach.push_back(pool.outstanding());
        if (d.tag == 3) {
            EXPECT_FALSE(d.surface);
            EXPECT_NE(d.error.find("broken.png"), std::string::npos) << d.error;
        } else {
            ASSERT_TRUE(d.surface);
            EXPECT_EQ(d.surface->w, static_cast<int>(8 * d.tag));
        }
    });
    EXPECT_EQ(tags, (std::vector<std::uint64_t>{2, 3, 4}));
    // Each was made as it was handed over: the later ones were still waiting.
    EXPECT_EQ(leftAtEach, (std::vector<size_t>{2, 1, 0}));
    EXPECT_EQ(pool.outstanding(), 0u);
}

// The pixels of a surface, row after row.
std::vector<Uint8> pixelsOf(const SDL_Surface* s) {
    std::vector<Uint8> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + static_cast<size_t>(s->w) * 4);
    }
    return out;
}

TEST(RasterPoolTest, WithWorkersALargeSvgIsMadeInBandsTheSameOnAnyNumberOfThemAndKeptWhole) {
    std::string text = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='210' "
                       "viewBox='0 0 100 210'><rect width='100' height='210' fill='#246'/>";
    for (int y = 0; y < 210; y += 3)
        text += "<rect y='" + std::to_string(y) + "' width='100' height='1.5' fill='#fc8'/>";
    const std::vector<char> art = bytesOf(text + "</svg>");
    const std::filesystem::path path = "stripes.svg";
    // The bands put together by hand: what the workers are to hand over.
    const SvgBands cut = SvgBands::cut(art, 397, 834, 4);
    ASSERT_EQ(cut.bands.size(), 4u);
    SurfacePtr expected;
    for (const SvgBands::Band& band : cut.bands) {
        const SurfacePtr raster = cut.rasterize(band);
        ASSERT_TRUE(raster);
        if (!expected)
            expected = cut.makeWhole(raster.get());
        SvgBands::copyInto(expected.get(), band, raster.get());
    }
    // Made whole, a few of the stripes' edges come out a little otherwise: the bands are seen.
    SDL_RWops* rw = SDL_RWFromConstMem(art.data(), static_cast<int>(art.size()));
    const SurfacePtr whole(IMG_LoadSizedSVG_RW(rw, 397, 834));
    SDL_RWclose(rw);
    ASSERT_TRUE(whole);
    EXPECT_FALSE(pixelsOf(whole.get()) == pixelsOf(expected.get()));
    for (int workers : {1, 3}) {
        SCOPED_TRACE(workers);
        test::TempDir dir;
        const std::optional<RasterStore> store = RasterStore::open(dir.path());
        ASSERT_TRUE(store);
        RasterPool::Job job;
        job.tag = 7;
        job.bytes = &art;
        job.path = &path;
        job.width = 397;
        job.height = 834;
        job.store = &*store;
        std::vector<std::uint64_t> tags;
        std::vector<Uint8> made;
        {
            const auto pool = RasterPool::make(workers);
            pool->submit(job);
            pool->drain([&](RasterPool::Done& d) {
                tags.push_back(d.tag);
                ASSERT_TRUE(d.surface) << d.error;
                EXPECT_EQ(d.surface->w, cut.width);
                EXPECT_EQ(d.surface->h, cut.height);
                made = pixelsOf(d.surface.get());
            });
            EXPECT_EQ(pool->outstanding(), 0u);
        } // its workers have written what they keep
        EXPECT_EQ(tags, (std::vector<std::uint64_t>{7}));
        EXPECT_TRUE(made == pixelsOf(expected.get()));
        // Kept whole, under the art's own name: the next start loads it in one piece.
        const SurfacePtr kept = store->load(art, 397, 834);
        ASSERT_TRUE(kept);
        EXPECT_TRUE(pixelsOf(kept.get()) == made);
    }
}

} // namespace
} // namespace six
