// The image cache without raster workers: each image is made when it is first drawn, and the
// rest one a pass; a broken file stops the game when it comes up. With workers and a store, a
// start after the first loads what the last first frame drew, the rest when it is first drawn.
#include "platform/raster/ImageCache.h"

#include "platform/raster/RasterStore.h"
#include "platform/sdl/SdlSession.h"
#include "support/TableFixture.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace six {
namespace {

TEST(ImageCacheTest, WithoutWorkersWhatIsDrawnIsMadeAtOnceAndTheRestOneAPass) {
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
    // The rest come one a pass, the one made already not again; the broken file, with nothing
    // to show for it, stops the game when it comes up.
    int passes = 0;
    bool stopped = false;
    while (!cache.settled() && passes < 10) {
        ++passes;
        try {
            EXPECT_LE(cache.collect(), 1);
        } catch (const std::runtime_error& e) {
            stopped = true;
            EXPECT_NE(std::string(e.what()).find("broken.png"), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(passes, 3); // a, b0 and the broken one; b1 was made
    EXPECT_EQ(cache.rasterizations(), 3);
    EXPECT_NE(cache.texture(0, 0, 1.0, false), nullptr);
    EXPECT_EQ(cache.rasterizations(), 3);
}

// The pixels a texture shows, copied whole onto a cleared target.
std::vector<std::uint32_t> shown(SDL_Renderer* sdl, SDL_Surface* target, SDL_Texture* t) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_RenderCopy(sdl, t, nullptr, nullptr);
    SDL_RenderFlush(sdl);
    std::vector<std::uint32_t> px(static_cast<size_t>(target->w) * static_cast<size_t>(target->h));
    std::memcpy(px.data(), target->pixels, px.size() * 4);
    return px;
}

TEST(ImageCacheTest, AStartAfterTheFirstLoadsWhatTheLastFirstFrameDrewAndTheRestWhenDrawn) {
    SdlSession session(0);
    test::TempDir dir;
    for (const char* name : {"a.svg", "b.svg", "c.svg"})
        std::ofstream(dir.path() / name)
            << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
               "<circle cx='5' cy='5' r='4' fill='#"
            << (name[0] == 'a'   ? "f00"
                : name[0] == 'b' ? "0f0"
                                 : "00f")
            << "'/></svg>";
    ImageManifest images({{"a", {"a.svg"}, 10, 10, {0, 0}, Shape::Type::None, 0, 0, 0},
                          {"b", {"b.svg"}, 10, 10, {0, 0}, Shape::Type::None, 0, 0, 0},
                          {"c", {"c.svg"}, 10, 10, {0, 0}, Shape::Type::None, 0, 0, 0}});
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(sdl) << SDL_GetError();
    const auto folder = dir.path() / "rasters";
    // start(): a cache of the table started at three times its size, with its workers done.
    const auto start = [&] {
        auto cache = std::make_unique<ImageCache>(images, dir.path(), 2);
        cache->keepIn(RasterStore::open(folder));
        cache->bind(sdl.get());
        cache->start(3.0);
        cache->finish();
        return cache;
    };
    // The first start makes all three; its first frame draws a (and b at twice its size);
    // the next pass notes them.
    std::vector<std::uint32_t> first[3];
    {
        auto cache = start();
        EXPECT_EQ(cache->rasterizations(), 3);
        cache->texture(0, 0, 1.0, false);
        cache->texture(1, 0, 2.0, false);
        cache->collect();
        for (ImageId id = 0; id < 3; ++id)
            first[id] = shown(sdl.get(), target.get(), cache->texture(id, 0, 1.0, false));
        while (!cache->settled())
            cache->collect();
    }
    EXPECT_EQ(RasterStore::open(folder)->firstDrawn().size(), 2u);
    // The next loads a and b only; c comes when it is first drawn, from the store, as it was.
    // A frame drawn first at another step shows its start's raster until that step is in.
    {
        auto cache = start();
        EXPECT_EQ(cache->rasterizations(), 2);
        SDL_Texture* c = cache->texture(2, 0, 2.0, false);
        EXPECT_EQ(cache->rasterizations(), 3);
        EXPECT_EQ(shown(sdl.get(), target.get(), c), first[2]);
        for (ImageId id = 0; id < 2; ++id)
            EXPECT_EQ(shown(sdl.get(), target.get(), cache->texture(id, 0, 1.0, false)), first[id]);
        while (!cache->settled())
            cache->collect();
    }
    // A frame whose kept raster has gone is made at start again, whatever the hint says.
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename() != "first-drawn")
            std::filesystem::remove(e.path());
    auto cache = start();
    EXPECT_EQ(cache->rasterizations(), 3);
}

} // namespace
} // namespace six
