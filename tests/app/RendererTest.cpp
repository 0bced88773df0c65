// The renderer on SDL's software renderer: images placed by their origin, turned
// counterclockwise, scaled, rasterized at the output scale; sparks tinted and added; texts
// rendered once per text whatever their colour, and dropped when no longer drawn.
#include "platform/Renderer.h"

#include "platform/SdlSession.h"
#include "support/TableFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <tuple>

namespace six {
namespace {

constexpr double kSide = 200; // the test table is 200 x 200

struct Pixel {
    int r, g, b;
};

struct RendererTest : ::testing::Test {
    test::TempDir assets;
    SdlSession session{0};
    ImageManifest images;
    FontSet fonts;
    SurfacePtr surface;
    RendererPtr sdl;
    std::unique_ptr<Renderer> renderer;
    DrawList list;
    ImageId box = 0, wall = 1;

    RendererTest() {
        std::filesystem::create_directories(assets.path() / "images");
        writeSvg("box.svg", 20, 10, "#ffffff");
        writeSvg("wall.svg", 10, 10, "#404040");
        ImageInfo b{"box", {"box.svg"}, 20, 10, {0, 0}, Shape::Type::None, 0, 0, 0};
        ImageInfo w{"wall", {"wall.svg"}, kSide, kSide, {0, 0}, Shape::Type::None, 0, 0, 0};
        images = ImageManifest({b, w});
        fonts = FontSet::load(assets.path());
    }
    void writeSvg(const char* name, int w, int h, const char* fill) {
        std::ofstream(assets.path() / "images" / name)
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
            << "\" viewBox=\"0 0 " << w << " " << h << "\"><rect width=\"" << w << "\" height=\""
            << h << "\" fill=\"" << fill << "\"/></svg>";
    }
    void open(int outputSide) {
        renderer.reset(); // its textures go before the SDL renderer that made them
        sdl.reset();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, outputSide, outputSide, 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
        sdl.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(sdl) << SDL_GetError();
        renderer =
            std::make_unique<Renderer>(sdl.get(), images, assets.path(), fonts, kSide, kSide);
    }
    void render() {
        renderer->render(list, surface->w, surface->h);
        SDL_RenderFlush(sdl.get());
    }
    Pixel at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
        Uint8 r, g, b;
        SDL_GetRGB(v, surface->format, &r, &g, &b);
        return {r, g, b};
    }
};

TEST_F(RendererTest, PlacesImagesByOriginTurnedCounterclockwiseAndScaled) {
    struct Case {
        int output;
        ImageDraw draw;
        std::pair<int, int> lit, dark; // output pixels that must be white / black
    };
    const Case cases[] = {
        {200, {box, 0, 100, 100, 0, 1, 1}, {115, 105}, {95, 105}},
        // turned a quarter counterclockwise about its origin: it now points up
        {200, {box, 0, 100, 100, 90, 1, 1}, {105, 85}, {115, 105}},
        {200, {box, 0, 100, 100, -90, 1, 1}, {95, 115}, {115, 105}},
        {200, {box, 0, 100, 100, 0, 2, 1}, {135, 115}, {145, 105}},
        {200, {box, 0, 100, 100, 0, 1, 0}, {0, 0}, {110, 105}}, // alpha 0 draws nothing
        // an output twice the table: everything at twice the pixels
        {400, {box, 0, 100, 100, 0, 1, 1}, {235, 215}, {245, 205}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.draw.angle << " scale " << c.draw.scale
                                        << " output " << c.output);
        open(c.output);
        list.clear();
        list.drawImage(c.draw);
        render();
        if (c.draw.alpha > 0) {
            const Pixel lit = at(c.lit.first, c.lit.second);
            EXPECT_EQ(lit.r, 255);
            EXPECT_EQ(lit.g, 255);
        }
        EXPECT_EQ(at(c.dark.first, c.dark.second).r, 0);
    }
}

TEST_F(RendererTest, SparksAreTintedAndAddedWhenAsked) {
    for (bool additive : {false, true}) {
        SCOPED_TRACE(additive);
        open(200);
        list.clear();
        list.drawImage({wall, 0, 0, 0, 0, 1, 1});
        ParticleDraw p;
        p.shape = box;
        p.x = 50;
        p.y = 50;
        p.color = {255, 0, 0};
        p.additive = additive;
        list.drawParticles({p});
        render();
        const Pixel px = at(60, 55);
        EXPECT_EQ(px.r, 255);
        EXPECT_EQ(px.g, additive ? 0x40 : 0);
        EXPECT_EQ(at(150, 150).g, 0x40);
    }
}

TEST_F(RendererTest, ATextRendersOncePerTextWhateverItsColourAndIsTinted) {
    open(200);
    for (int f = 0; f < 5; ++f) {
        list.clear();
        list.drawText(Font::Points, "999$", {0, static_cast<std::uint8_t>(50 * f + 55), 0}, 100,
                      50);
        render();
    }
    EXPECT_EQ(renderer->textCache().renders(), 1);
    // Solid glyph pixels carry the colour exactly.
    bool tinted = false;
    for (int y = 50; y < 90 && !tinted; ++y)
        for (int x = 40; x < 160 && !tinted; ++x) {
            const Pixel p = at(x, y);
            tinted = p.r == 0 && p.g == 255 && p.b == 0;
        }
    EXPECT_TRUE(tinted);

    list.clear();
    list.drawText(Font::Points, "998$", {255, 0, 0}, 100, 50);
    render();
    EXPECT_EQ(renderer->textCache().renders(), 2);
    EXPECT_EQ(renderer->textCache().size(), 2u);
    for (std::uint64_t f = 0; f <= TextCache::kKeepFrames; ++f)
        render();
    EXPECT_EQ(renderer->textCache().size(), 1u); // "999$" went undrawn too long
}

TEST_F(RendererTest, ATextWiderThanItsFontAllowsIsDrawnNarrowerFromTheSameTop) {
    // The lit columns and rows of a long white text drawn at (100, 50).
    auto extent = [&] {
        open(200);
        list.clear();
        list.drawText(Font::Points, "123456789$", {255, 255, 255}, 100, 50);
        render();
        int left = 200, right = -1, top = 200;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (at(x, y).r > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                }
        return std::tuple{left, right, top};
    };
    const auto [wideLeft, wideRight, wideTop] = extent();
    EXPECT_GT(wideRight - wideLeft, 120);
    fonts.choices[static_cast<size_t>(Font::Points)].fit = 80;
    const auto [left, right, top] = extent();
    EXPECT_LE(right - left + 1, 80);
    EXPECT_GT(right - left + 1, 70);
    EXPECT_NEAR((left + right) / 2.0, 100, 2);
    EXPECT_GE(top, 50);
    EXPECT_LT(top, wideTop + 3);
}

TEST_F(RendererTest, ImagesRasterizeAgainOnlyWhenTheOutputScaleChanges) {
    open(200);
    list.drawImage({box, 0, 10, 10, 0, 1, 1});
    render();
    const int once = renderer->imageCache().rasterizations();
    render();
    renderer->render(list, 200, 200);
    EXPECT_EQ(renderer->imageCache().rasterizations(), once);
    renderer->render(list, 300, 300); // a new scale: the box anew
    EXPECT_EQ(renderer->imageCache().rasterizations(), once + 1);
    list.clear();
    list.drawImage({box, 0, 10, 10, 0, 1.6, 1}); // drawn larger: a sharper raster of its own
    renderer->render(list, 300, 300);
    EXPECT_EQ(renderer->imageCache().rasterizations(), once + 2);
}

TEST_F(RendererTest, AMissingImageFileStopsTheRendererNamingIt) {
    // (A broken file is the binary's test: SDL_image leaks a little on a failed parse.)
    std::filesystem::remove(assets.path() / "images" / "box.svg");
    try {
        open(200);
        ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("box.svg"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace six
