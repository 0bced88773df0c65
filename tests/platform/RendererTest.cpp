// The renderer on SDL's software renderer: images placed by their origin, turned
// counterclockwise, scaled, rasterized at the output scale; sparks tinted and added; texts
// rendered once per text whatever their colour, and dropped when no longer drawn.
#include "platform/draw/Renderer.h"

#include "platform/sdl/SdlSession.h"
#include "support/TableFixture.h"

#include <algorithm>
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
    ImageManifest images, withTable;
    FontSet fonts;
    SurfacePtr surface;
    WindowPtr window; // a window's surface drawn into (the dummy video driver's), or none
    RendererPtr sdl;
    std::unique_ptr<Renderer> renderer;
    DrawList list;
    ImageId box = 0, wall = 1, mark = 2, ring = 3;

    RendererTest() {
        std::filesystem::create_directories(assets.path() / "images");
        writeSvg("box.svg", 20, 10, "#ffffff");
        writeSvg("wall.svg", 10, 10, "#404040");
        writeSvg("mark.svg", 20, 10, "#ff0000");
        // A frame round a hole: not opaque, so drawn over what lies under it, not copied.
        std::ofstream(assets.path() / "images" / "ring.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"30\" "
               "viewBox=\"0 0 30 30\"><path d=\"M0 0H30V30H0ZM8 8V22H22V8Z\" "
               "fill=\"#0000ff\" fill-rule=\"evenodd\"/></svg>";
        ImageInfo b{"box", {"box.svg"}, 20, 10, {0, 0}, Shape::Type::None, 0, 0, 0};
        ImageInfo w{"wall", {"wall.svg"}, kSide, kSide, {0, 0}, Shape::Type::None, 0, 0, 0};
        ImageInfo m{"mark", {"mark.svg"}, 20, 10, {0, 0}, Shape::Type::None, 0, 0, 0};
        ImageInfo o{"ring", {"ring.svg"}, 30, 30, {0, 0}, Shape::Type::None, 0, 0, 0};
        images = ImageManifest({b, w, m, o});
        // The same with the wall named as the table's own image, which lies under everything.
        w.name = "table";
        withTable = ImageManifest({b, w, m, o});
        fonts = FontSet::load(assets.path());
    }
    void writeSvg(const char* name, int w, int h, const char* fill) {
        std::ofstream(assets.path() / "images" / name)
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
            << "\" viewBox=\"0 0 " << w << " " << h << "\"><rect width=\"" << w << "\" height=\""
            << h << "\" fill=\"" << fill << "\"/></svg>";
    }
    // The output: a surface of our own, or (`windowed`) a hidden window's surface, which SDL's
    // software renderer draws into and which keeps its pixels from present to present.
    void open(int outputSide, bool windowed = false) {
        renderer.reset(); // its textures go before the SDL renderer that made them
        sdl.reset();
        window.reset();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, outputSide, outputSide, 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
        if (windowed) {
            images = withTable; // (a damaged area then starts from a copy of the wall)
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
            window.reset(
                SDL_CreateWindow("renderer test", 0, 0, outputSide, outputSide, SDL_WINDOW_HIDDEN));
            ASSERT_TRUE(window) << SDL_GetError();
            sdl.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        } else {
            sdl.reset(SDL_CreateSoftwareRenderer(surface.get()));
        }
        ASSERT_TRUE(sdl) << SDL_GetError();
        renderer = std::make_unique<Renderer>(sdl.get(), images, assets.path(), fonts, kSide, kSide,
                                              outputSide, outputSide);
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
    // Output pixels that match no pixel of `exact` at most one pixel away: a turned image may
    // land a pixel aside from where a turned draw puts it, and a few of its smoothed edge's
    // pixels further; a missed redraw leaves a whole patch.
    int mismatches(const SDL_Surface* exact, int side) const {
        auto pixel = [](const SDL_Surface* s, int x, int y) {
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            Uint8 r, g, b;
            SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b);
            return Pixel{r, g, b};
        };
        int n = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const Pixel a = at(x, y);
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) {
                        const int ex = std::clamp(x + dx, 0, side - 1);
                        const int ey = std::clamp(y + dy, 0, side - 1);
                        const Pixel e = pixel(exact, ex, ey);
                        near = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g),
                                         std::abs(a.b - e.b)}) <= 48;
                    }
                n += near ? 0 : 1;
            }
        return n;
    }
    // The window's presents of a changing scene at an output size, each held against an exact
    // drawing of its frame.
    void presentsAgainstExactDrawings(int side, bool windowed);
    // A second renderer that draws each frame exactly, from nothing, to hold presents against.
    struct Exact {
        SurfacePtr surface;
        RendererPtr sdl;
        std::unique_ptr<Renderer> renderer;
    };
    Exact exactTwin(int side) {
        Exact e;
        e.surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
        e.sdl.reset(SDL_CreateSoftwareRenderer(e.surface.get()));
        e.renderer = std::make_unique<Renderer>(e.sdl.get(), images, assets.path(), fonts, kSide,
                                                kSide, side, side);
        return e;
    }
    // The present of the frames at an output size, and how many of its pixels an exact drawing
    // of the newest frame does not show.
    int presentAgainst(Exact& exact, FrameBlend& frames, int side, double now) {
        renderer->present(frames, 1, side, side, now);
        SDL_RenderFlush(sdl.get());
        if (window) {
            // What the window shows, read before the present as the renderer drew it.
            const SDL_Rect whole{0, 0, side, side};
            SDL_RenderReadPixels(sdl.get(), &whole, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                 surface->pitch);
            SDL_RenderPresent(sdl.get());
        }
        exact.renderer->render(frames.newest(), side, side);
        SDL_RenderFlush(exact.sdl.get());
        return mismatches(exact.surface.get(), side);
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

// An opaque image at full alpha is copied over what lies under it, faster than a blend; one
// with see-through pixels, or faded, still shows what lies under them.
TEST_F(RendererTest, OnlyOpaqueImagesAreCopiedOverWhatLiesUnderThem) {
    struct Case {
        ImageDraw draw;
        Pixel hole; // the output pixel at (50, 50): the ring's hole, or the box's middle
    };
    const Case cases[] = {
        {{ring, 0, 35, 35, 0, 1, 1}, {64, 64, 64}},   // the wall shows through the hole
        {{box, 0, 40, 45, 0, 1, 1}, {255, 255, 255}}, // the box covers it
        {{box, 0, 40, 45, 0, 1, 0.5}, {160, 160, 160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "image " << c.draw.image << " alpha " << c.draw.alpha);
        open(200);
        list.clear();
        list.drawImage({wall, 0, 0, 0, 0, 1, 1});
        list.drawImage(c.draw);
        render();
        const Pixel p = at(50, 50);
        EXPECT_NEAR(p.r, c.hole.r, 2);
        EXPECT_NEAR(p.g, c.hole.g, 2);
        EXPECT_NEAR(p.b, c.hole.b, 2);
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

// The window's presents keep the picture from one to the next and draw anew only what changed,
// with still runs from layers: every present must still show what the frame says.
// At 187 pixels a side the images' sizes fall between whole pixels, and presents draw their
// rasters at the rasters' own sizes.
TEST_F(RendererTest, APresentShowsWhatAnExactDrawingOfTheFrameShows) {
    // Into a kept picture copied out, and straight into a window's surface.
    for (bool windowed : {false, true})
        for (int side : {200, 187})
            presentsAgainstExactDrawings(side, windowed);
}

void RendererTest::presentsAgainstExactDrawings(int side, bool windowed) {
    SCOPED_TRACE(side);
    SCOPED_TRACE(windowed);
    open(side, windowed);
    Exact exact = exactTwin(side);
    FrameBlend frames;
    for (int f = 0; f < 12; ++f) {
        SCOPED_TRACE(f);
        std::vector<ImageDraw> scene{{wall, 0, 0, 0, 0, 1, 1, 1}};
        const ImageDraw late{mark, 0, 40, 62, 0, 3, 1, 3};
        // In the window, the still images over the wall before anything moves are held with it
        // in a copy in the window's format: a ring, put elsewhere at frame 7 (the copy made
        // anew), and a faded box. A box moving right over them lets them be drawn from it.
        if (windowed) {
            scene.push_back({ring, 0, f < 7 ? 50.0 : 60.0, 25, 0, 1, 1, 7});
            scene.push_back({box, 0, 20, 35, 0, 1, 0.5, 8});
            scene.push_back({box, 0, 5.0 + 9 * f, 30, 0, 1, 1, 6});
        }
        // It comes at frame 6, over the pile, and goes under it at frame 8.
        if (f >= 8)
            scene.push_back(late);
        // A pile that lies still, one more box coming to rest on it every few frames (boxes
        // enough to cover more than a layer of it holds).
        for (int i = 0; i < 100 + f / 3; ++i)
            scene.push_back({box, 0, 20.0 + 1.4 * i, 60.0 + 0.6 * i, 13.0 * i, 1, 1,
                             static_cast<std::uint64_t>(100 + i)});
        // A box flying over it until it goes at frame 9, and a fading one.
        if (f < 9)
            scene.push_back({box, 0, 10.0 + 12 * f, 150.0 - 9 * f, 5.0 * f, 1, 1, 2});
        if (f >= 6 && f < 8)
            scene.push_back(late);
        scene.push_back({box, 0, 100, 170, 0, 1.2, 1.0 - f / 12.0, 4});
        // Unturned images are copies, and opaque ones (the wall, the boxes) copied over what
        // lies under them: a ring passing over the pile shows it through its hole.
        scene.push_back({ring, 0, 60.0 + 4 * f, 70, 0, 1, 1, 5});
        DrawList& l = frames.startFrame();
        l.clear();
        for (const ImageDraw& d : scene)
            l.drawImage(d);
        l.drawText(Font::Points, f % 4 < 2 ? "12$" : "13$", {255, 0, 0}, 100, 5);
        ParticleDraw p;
        p.shape = box;
        p.x = 30.0 + 3 * f;
        p.y = 180;
        p.angle = 90.0 * (f % 2); // a list of triangles smooths a turned edge otherwise
        p.color = {0, 255, 0};
        p.additive = true;
        // A run's sparks are damaged one by one: a second far off in the same run stands
        // still, then goes at frame 5.
        ParticleDraw far = p;
        far.x = 170;
        far.y = 20;
        far.angle = 0;
        if (f < 5)
            l.drawParticles({p, far});
        else
            l.drawParticles({p});
        frames.finishFrame();
        EXPECT_LE(presentAgainst(exact, frames, side, 0), 40);
        if (window && f == 10) {
            // The window's surface made anew (as a new size makes it): nothing of the last
            // present is left, and the next is drawn whole.
            SDL_SetRenderDrawColor(sdl.get(), 255, 0, 255, 255);
            SDL_RenderClear(sdl.get());
            renderer->redrawWhole();
        }
    }
    EXPECT_GT(renderer->layerDrawings(), 0);
}

// A layer is blended whole where it is drawn: a still run of images scattered over the table,
// covering less than the layer would hold, is drawn image by image; the same run with a pile
// come to rest on it is held in a layer, and given up again when the pile goes.
TEST_F(RendererTest, OnlyAStillRunThatCoversItsLayerIsHeldInOne) {
    open(200);
    Exact exact = exactTwin(200);
    FrameBlend frames;
    int drawings = 0;
    for (int f = 0; f < 11; ++f) {
        SCOPED_TRACE(f);
        const bool piled = f >= 4 && f < 8;
        DrawList& l = frames.startFrame();
        l.clear();
        l.drawImage({wall, 0, 0, 0, 0, 1, 1, 1});
        l.drawImage({box, 0, 5.0 + 9 * f, 30, 0, 1, 1, 2}); // moving: the wall's run ends here
        for (int i = 0; i < 14; ++i)
            l.drawImage({box, 0, 10.0 + 13 * i, 50.0 + 9 * i, 0, 1, 1,
                         static_cast<std::uint64_t>(100 + i)});
        if (piled)
            for (int i = 0; i < 100; ++i)
                l.drawImage({box, 0, 40.0 + 1.2 * i, 100.0 + 0.5 * i, 11.0 * i, 1, 1,
                             static_cast<std::uint64_t>(200 + i)});
        frames.finishFrame();
        EXPECT_LE(presentAgainst(exact, frames, 200, 0), 40);
        if (f == 3) {
            EXPECT_EQ(renderer->layerDrawings(), 0);
        }
        if (f == 7) {
            EXPECT_GT(renderer->layerDrawings(), 0);
            drawings = renderer->layerDrawings();
        }
    }
    EXPECT_EQ(renderer->layerDrawings(), drawings); // scattered again: no layer drawn
}

// After the output changes size, things that have not moved lie elsewhere on it: a box flying
// over the still balance must not wipe it out.
TEST_F(RendererTest, AfterANewSizeThePresentsStillShowWhatTheFrameShows) {
    open(300);
    Exact exact = exactTwin(300);
    FrameBlend frames;
    for (int f = 0; f < 14; ++f) {
        SCOPED_TRACE(f);
        DrawList& l = frames.startFrame();
        l.clear();
        l.drawImage({wall, 0, 0, 0, 0, 1, 1, 1});
        l.drawText(Font::Points, "12$", {255, 0, 0}, 100, 100);
        l.drawImage({box, 0, 20.0 + 12 * f, 105, 0, 1, 1, 2});
        frames.finishFrame();
        // Drawn at 200 x 200 first, then at the full 300 x 300, settled after a while.
        const int side = f < 3 ? 200 : 300;
        const int wrong = presentAgainst(exact, frames, side, f < 6 ? 0 : 1);
        if (f >= 6) { // while the size settles the old rasters are drawn scaled
            EXPECT_LE(wrong, 40);
        }
    }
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
