// The table's art as the renderer rasterizes it, measured against the layout: the bowl set
// aside rests wholly on the table and clear of the dice, the covering bowl hides every die, the
// serial label stands out from its plate in each of its nineteen colours, and the longest
// figures fit their plates.
#include "common/Layout.h"
#include "platform/draw/FontSet.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSession.h"
#include "presentation/ve2.h"
#include "presentation/veSN.h"
#include "runtime/ImageManifest.h"
#include "support/TableFixture.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace six {
namespace {

struct Rgba {
    int r, g, b, a;
};

// The WCAG contrast ratio of two colours, from their relative luminances.
double luminance(int r, int g, int b) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
double contrast(double la, double lb) {
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct ArtTest : ::testing::Test {
    SdlSession session{0};
    Layout layout = Layout::load(test::assetsDir());
    ImageManifest images = ImageManifest::load(test::assetsDir());
    FontSet fonts = FontSet::load(test::assetsDir());

    // One frame of an image rasterized at one output pixel per table pixel.
    struct Raster {
        SurfacePtr surface;
        Rgba at(int x, int y) const {
            const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            const Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
            Uint8 r, g, b, a;
            SDL_GetRGBA(v, surface->format, &r, &g, &b, &a);
            return {r, g, b, a};
        }
        int w() const { return surface->w; }
        int h() const { return surface->h; }
    };
    Raster raster(const std::string& name, int frame) const {
        const ImageInfo& im = images.info(images.require(name));
        const auto file = test::assetsDir() / "images" / im.files.at(static_cast<size_t>(frame));
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        EXPECT_TRUE(rw) << file;
        SurfacePtr loaded(
            IMG_LoadSizedSVG_RW(rw, static_cast<int>(im.width), static_cast<int>(im.height)));
        SDL_RWclose(rw);
        EXPECT_TRUE(loaded) << file << ": " << IMG_GetError();
        Raster out;
        out.surface.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        return out;
    }
    // The table pixel under an image pixel when the image's origin sits at pos.
    Vec2 onTable(const std::string& name, Vec2 pos, int x, int y) const {
        const ImageInfo& im = images.info(images.require(name));
        return {pos.x - im.origin.x + x + 0.5, pos.y - im.origin.y + y + 0.5};
    }
    Vec2 at(Kind k) const { return {layout.of(k).x, layout.of(k).y}; }
    // The size of a text in a font at table scale, narrowed to the font's widest text.
    std::pair<double, double> textSize(Font font, const std::string& text) const {
        FontPtr f(TTF_OpenFont(
            fonts.files[static_cast<size_t>(font)].string().c_str(),
            static_cast<int>(std::lround(fonts.choices[static_cast<size_t>(font)].size))));
        EXPECT_TRUE(f) << TTF_GetError();
        int w = 0, h = 0;
        TTF_SizeUTF8(f.get(), text.c_str(), &w, &h);
        const double fit = fonts.choices[static_cast<size_t>(font)].fit;
        const double k = fit > 0 && w > fit ? fit / w : 1;
        return {w * k, h * k};
    }
    // The dice lie within this distance of the plate's centre, whole faces included.
    double diceReach() const {
        const ImageInfo& face = images.info(images.require("die_bau"));
        return 0.275 * layout.width + std::hypot(face.width, face.height) / 2;
    }
};

TEST_F(ArtTest, TheBowlSetAsideRestsWhollyOnTheTableAndClearOfTheDice) {
    const Raster bowl = raster("diabay", 0);
    const Vec2 home = at(Kind::diabay), plate = at(Kind::diaduoi);
    int inked = 0;
    for (int y = 0; y < bowl.h(); ++y)
        for (int x = 0; x < bowl.w(); ++x) {
            if (bowl.at(x, y).a < 8)
                continue;
            ++inked;
            const Vec2 p = onTable("diabay", home, x, y);
            ASSERT_TRUE(p.x >= 0 && p.x <= layout.width && p.y >= 0 && p.y <= layout.height)
                << "off the table at " << p.x << "," << p.y;
            ASSERT_GT(std::sqrt(squaredDistance(p, plate)), diceReach())
                << "over the dice at " << p.x << "," << p.y;
        }
    EXPECT_GT(inked, 5000);
}

TEST_F(ArtTest, TheCoveringBowlHidesEveryDie) {
    const Raster bowl = raster("diabay", 1);
    const Vec2 plate = at(Kind::diaduoi);
    for (int y = 0; y < bowl.h(); ++y)
        for (int x = 0; x < bowl.w(); ++x) {
            const Vec2 p = onTable("diabay", plate, x, y);
            if (std::sqrt(squaredDistance(p, plate)) <= diceReach()) {
                ASSERT_EQ(bowl.at(x, y).a, 255) << "shows through at " << p.x << "," << p.y;
            }
        }
}

TEST_F(ArtTest, TheSerialLabelStandsOutFromItsPlateInEveryColour) {
    // The label hangs from its position, centred; the widest seed has eight digits.
    const auto [w, h] = textSize(Font::Large, serialText(88888888));
    const ImageInfo& plate = images.info(images.require("snplate"));
    ASSERT_LE(w + 8, plate.width);
    ASSERT_LE(plate.origin.y + h + 2, plate.height);
    const int x0 = static_cast<int>(std::floor(plate.origin.x - w / 2));
    const int x1 = static_cast<int>(std::ceil(plate.origin.x + w / 2));
    const int y0 = static_cast<int>(plate.origin.y);
    const int y1 = static_cast<int>(std::ceil(plate.origin.y + h));
    for (int row = 1; row <= 19; ++row) {
        const Color c = serialColour(row);
        const int frame = serialPlateFrame(c);
        const Raster r = raster("snplate", frame);
        double worst = 100;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgba p = r.at(x, y);
                ASSERT_EQ(p.a, 255) << "the plate is not solid under the label";
                worst =
                    std::min(worst, contrast(luminance(c.r, c.g, c.b), luminance(p.r, p.g, p.b)));
            }
        EXPECT_GE(worst, 3.0) << "row " << row << " on plate frame " << frame;
    }
}

TEST_F(ArtTest, TheLongestBalanceFitsItsPlateAndItsRedStandsOut) {
    const ImageInfo& plate = images.info(images.require("balanceplate"));
    const auto [w, h] = textSize(Font::Points, balanceText(-123456789));
    EXPECT_LE(w + 8, plate.width);
    EXPECT_LE(plate.origin.y + h, plate.height);
    // Wherever a balance is drawn: the widest box it may take, at the height of a short one.
    const double tall = textSize(Font::Points, balanceText(999)).second;
    ASSERT_LE(plate.origin.y + tall, plate.height);
    const Raster r = raster("balanceplate", 0);
    const double red = luminance(255, 0, 0);
    double worst = 100;
    for (int y = static_cast<int>(plate.origin.y); y < static_cast<int>(plate.origin.y + tall); ++y)
        for (int x = static_cast<int>(plate.origin.x - w / 2);
             x < static_cast<int>(plate.origin.x + w / 2); ++x) {
            const Rgba p = r.at(x, y);
            worst = std::min(worst, contrast(red, luminance(p.r, p.g, p.b)));
        }
    EXPECT_GE(worst, 3.0);
}

} // namespace
} // namespace six
