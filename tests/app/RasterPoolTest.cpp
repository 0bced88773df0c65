// Rasters without workers (the page's): the pool's jobs wait until the caller takes them, one
// made a call, and a drain makes each one just before handing it over, so one raster is held at
// most; the image cache makes each image when it is first drawn and the rest one a turn.
#include "platform/raster/RasterPool.h"

#include "platform/raster/ImageCache.h"
#include "platform/sdl/SdlSession.h"
#include "support/TableFixture.h"

#include <fstream>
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

TEST(RasterPoolTest, WithoutWorkersTheCacheMakesWhatIsDrawnAtOnceAndTheRestOneATurn) {
    SdlSession session(0);
    test::TempDir dir;
    const auto svg = [&](const char* name, const char* fill) {
        std::ofstream(dir.path() / name)
            << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
               "<rect width='10' height='10' fill='"
            << fill << "'/></svg>";
    };
    svg("a.svg", "#f00");
    svg("b0.svg", "#0f0");
    svg("b1.svg", "#00f");
    // (Not an SVG: SDL_image keeps what its SVG parser made of a file it then refuses.)
    std::ofstream(dir.path() / "broken.png") << "not an image";
    ImageManifest images({{"a", {"a.svg"}, 10, 10, {0, 0}, Shape::Type::None, 0, 0, 0},
                          {"b", {"b0.svg", "b1.svg"}, 10, 10, {0, 0}, Shape::Type::None, 0, 0, 0},
                          {"c", {"broken.png"}, 10, 10, {0, 0}, Shape::Type::None, 0, 0, 0}});
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(sdl) << SDL_GetError();
    ImageCache cache(images, dir.path(), 0);
    cache.bind(sdl.get());
    cache.start(2.0);
    cache.finish(); // nothing yet: the first frame makes what it draws
    EXPECT_EQ(cache.rasterizations(), 0);
    EXPECT_FALSE(cache.settled());
    // Drawn in the background's way (no waiting), an image with nothing to show is made at once.
    SDL_Texture* b1 = cache.texture(1, 1, 1.0, false);
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(cache.rasterizations(), 1);
    EXPECT_EQ(cache.texture(1, 1, 1.0, false), b1);
    // The rest come one a turn, the one made already not again; the broken file, with nothing
    // to show for it, stops the game when its turn comes.
    int turns = 0;
    bool stopped = false;
    while (!cache.settled() && turns < 10) {
        ++turns;
        try {
            EXPECT_LE(cache.collect(), 1);
        } catch (const std::runtime_error& e) {
            stopped = true;
            EXPECT_NE(std::string(e.what()).find("broken.png"), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(turns, 3); // a, b0 and the broken one; b1 was made
    EXPECT_EQ(cache.rasterizations(), 3);
    EXPECT_NE(cache.texture(0, 0, 1.0, false), nullptr);
    EXPECT_EQ(cache.rasterizations(), 3);
}

} // namespace
} // namespace six
