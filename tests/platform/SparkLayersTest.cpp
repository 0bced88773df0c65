// The spark layers against SDL's own software renderer: a run of added, turned, tinted and
// faded sparks summed into a layer and added at once, or added straight onto the renderer's own
// surface, leaves every pixel as the same sparks sent to SDL as triangles do, over a picture,
// within a clip rectangle, thin and off the layer's edge.
#include "platform/draw/SparkLayers.h"

#include "platform/sdl/SdlSession.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace six {
namespace {

constexpr int kSide = 160;

struct Spark {
    SDL_FPoint corners[4];
    SDL_Color colour;
};

struct SparkLayersTest : ::testing::Test {
    SdlSession session{0};
    SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr sdl{SDL_CreateSoftwareRenderer(surface.get())};
    TexturePtr shape, white, picture, target;

    SparkLayersTest() {
        // A spark texture whose alpha and colour change texel by texel.
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 13, 21, 32, SDL_PIXELFORMAT_RGBA32));
        SurfacePtr p(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32));
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    SDL_MapRGBA(s->format, static_cast<Uint8>(40 + 15 * x),
                                static_cast<Uint8>(255 - 9 * y), static_cast<Uint8>(120 + 5 * x),
                                static_cast<Uint8>(std::min(255, 25 * std::min(x, y) + 3 * y)));
        // A picture under the sparks, bright enough in places for sums to saturate.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                static_cast<Uint32*>(p->pixels)[y * p->pitch / 4 + x] = SDL_MapRGBA(
                    p->format, static_cast<Uint8>(x * 255 / kSide),
                    static_cast<Uint8>(y * 255 / kSide), static_cast<Uint8>((x ^ y) & 0xFF), 255);
        shape.reset(SDL_CreateTextureFromSurface(sdl.get(), s.get()));
        // And a white one, as the game's spark shapes are (read as alphas alone).
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Uint32& px = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
                Uint8 r, g, b, a;
                SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
                px = SDL_MapRGBA(s->format, 255, 255, 255, a);
            }
        white.reset(SDL_CreateTextureFromSurface(sdl.get(), s.get()));
        SDL_SetTextureBlendMode(white.get(), SDL_BLENDMODE_ADD);
        picture.reset(SDL_CreateTextureFromSurface(sdl.get(), p.get()));
        SDL_SetTextureBlendMode(shape.get(), SDL_BLENDMODE_ADD);
        SDL_SetTextureBlendMode(picture.get(), SDL_BLENDMODE_NONE);
        target.reset(SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, kSide, kSide));
    }

    // Turned, stretched sparks about random points, a few of them thinner than a pixel, some
    // reaching past the layer's edge.
    static std::vector<Spark> sparks(unsigned seed, int n) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> unit(0, 1);
        std::vector<Spark> out;
        for (int i = 0; i < n; ++i) {
            const double x = -10 + unit(random) * (kSide + 20),
                         y = -10 + unit(random) * (kSide + 20);
            const double w = i % 5 == 0 ? 0.3 + unit(random) : 3 + 20 * unit(random);
            const double h = 2 + 40 * unit(random);
            const double r = unit(random) * 6.283, c = std::cos(r), s = std::sin(r);
            Spark sp;
            const double q[4][2] = {{-w / 2, -h / 3}, {w / 2, -h / 3}, {w / 2, h}, {-w / 2, h}};
            for (int k = 0; k < 4; ++k)
                sp.corners[k] = {static_cast<float>(x + q[k][0] * c - q[k][1] * s),
                                 static_cast<float>(y + q[k][0] * s + q[k][1] * c)};
            sp.colour = {static_cast<Uint8>(random() % 256), static_cast<Uint8>(random() % 256),
                         static_cast<Uint8>(random() % 256),
                         static_cast<Uint8>(i % 7 == 0 ? 255 : random() % 256)};
            out.push_back(sp);
        }
        return out;
    }

    // How the sparks are drawn: as SDL's triangles, summed in a layer, or added straight onto
    // the renderer's surface.
    enum class Way { Triangles, Layered, Straight };

    // The picture, then the sparks (their layer over `box`), within `clip`: into a target
    // texture, or for Straight into the renderer's own surface.
    std::vector<Uint32> draw(const std::vector<Spark>& run, Way way, const SDL_Rect& box,
                             const SDL_Rect& clip, SDL_Texture* tex = nullptr) {
        tex = tex ? tex : shape.get();
        SDL_SetRenderTarget(sdl.get(), way == Way::Straight ? nullptr : target.get());
        SDL_RenderSetClipRect(sdl.get(), nullptr);
        SDL_RenderCopy(sdl.get(), picture.get(), nullptr, nullptr);
        SDL_RenderSetClipRect(sdl.get(), &clip);
        if (way != Way::Triangles) {
            SparkLayers layers(sdl.get());
            EXPECT_TRUE(layers.work());
            layers.newPresent(way == Way::Straight ? surface.get() : nullptr);
            EXPECT_TRUE(layers.begin(0, box, 0));
            for (const Spark& s : run)
                layers.add(tex, s.corners, s.colour);
            layers.end();
            EXPECT_TRUE(layers.made(0));
            layers.draw(0);
        } else {
            std::vector<SDL_Vertex> v;
            std::vector<int> indices;
            const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const Spark& s : run) {
                const int base = static_cast<int>(v.size());
                for (int k = 0; k < 4; ++k)
                    v.push_back({s.corners[k], s.colour, uv[k]});
                for (int k : {0, 1, 2, 0, 2, 3})
                    indices.push_back(base + k);
            }
            SDL_RenderGeometry(sdl.get(), tex, v.data(), static_cast<int>(v.size()), indices.data(),
                               static_cast<int>(indices.size()));
        }
        std::vector<Uint32> px(static_cast<size_t>(kSide * kSide));
        const SDL_Rect whole{0, 0, kSide, kSide};
        SDL_RenderReadPixels(sdl.get(), &whole, SDL_PIXELFORMAT_ARGB8888, px.data(), kSide * 4);
        SDL_SetRenderTarget(sdl.get(), nullptr);
        return px;
    }
};

TEST_F(SparkLayersTest, ALayerOfAddedSparksLeavesThePixelsSdlsTrianglesLeave) {
    ASSERT_TRUE(sdl && shape && white && picture && target) << SDL_GetError();
    const SDL_Rect whole{0, 0, kSide, kSide};
    struct Case {
        unsigned seed;
        int sparks;
        SDL_Rect clip;
        bool white;
        Way way;
    };
    for (const Case& c :
         {Case{1, 60, whole, false, Way::Layered}, Case{2, 300, whole, false, Way::Layered},
          Case{3, 120, {17, 40, 90, 33}, false, Way::Layered},
          Case{5, 300, whole, true, Way::Layered},
          Case{6, 120, {17, 40, 90, 33}, true, Way::Layered},
          Case{7, 300, whole, true, Way::Straight},
          Case{8, 120, {17, 40, 90, 33}, true, Way::Straight},
          Case{9, 200, {5, 60, 150, 70}, false, Way::Straight}}) {
        SCOPED_TRACE(c.seed);
        const std::vector<Spark> run = sparks(c.seed, c.sparks);
        SDL_Texture* tex = c.white ? white.get() : shape.get();
        const std::vector<Uint32> triangles = draw(run, Way::Triangles, whole, c.clip, tex);
        const std::vector<Uint32> drawn = draw(run, c.way, whole, c.clip, tex);
        int differ = 0, lit = 0;
        const std::vector<Uint32> bare = draw({}, Way::Triangles, whole, c.clip);
        for (size_t i = 0; i < triangles.size(); ++i) {
            differ += (triangles[i] & 0xFFFFFF) != (drawn[i] & 0xFFFFFF) ? 1 : 0;
            lit += triangles[i] != bare[i] ? 1 : 0;
        }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(lit, 500); // the sparks did add something
    }
}

TEST_F(SparkLayersTest, NothingIsAddedOutsideTheLayersBox) {
    ASSERT_TRUE(sdl && shape && white && picture && target) << SDL_GetError();
    const SDL_Rect whole{0, 0, kSide, kSide}, box{30, 50, 70, 40};
    for (Way way : {Way::Layered, Way::Straight}) {
        SCOPED_TRACE(static_cast<int>(way));
        const std::vector<Uint32> bare = draw({}, Way::Triangles, whole, whole);
        const std::vector<Uint32> drawn = draw(sparks(4, 200), way, box, whole);
        int outside = 0, inside = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const size_t i = static_cast<size_t>(y * kSide + x);
                const SDL_Point p{x, y};
                (SDL_PointInRect(&p, &box) ? inside : outside) += drawn[i] != bare[i] ? 1 : 0;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(inside, 100);
    }
}

} // namespace
} // namespace six
