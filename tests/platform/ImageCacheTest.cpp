// The image cache without raster workers: each image is made when it is first drawn, and the
// rest one a pass; a broken file stops the game when it comes up.
#include "platform/raster/ImageCache.h"

#include "platform/sdl/SdlSession.h"
#include "support/TableFixture.h"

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

} // namespace
} // namespace six
