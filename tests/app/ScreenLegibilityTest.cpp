// What a player reads off the table, measured on real offscreen pictures of seeded turns: every
// text stands out from what is drawn behind it, the chips' values are tall enough on a phone,
// the strip of past results keeps its throws apart and nothing rests on it, and no die face lies
// over another.
#include "platform/draw/Screenshot.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSession.h"
#include "support/TableFixture.h"
#include "support/Turns.h"

#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace six {
namespace {

using test::TableRig;

// The WCAG relative luminance of a colour and the contrast ratio of two luminances.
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

// The width of a phone showing the whole table, and the scale the pictures are measured at.
constexpr double kPhoneWidth = 390;
constexpr int kScale = 2;

struct Picture {
    SurfacePtr surface;
    std::array<int, 3> at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint8 r, g, b;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
        return {r, g, b};
    }
};

// A text's least contrast against what lies behind it: the tenth percentile over the pixels
// where its ink shows whole, so the antialiased rims of the letters do not count.
struct TextReading {
    std::string text;
    int pixels = 0;
    double ratio = 0;
};

struct Box {
    double l, t, r, b;
    bool meets(const Box& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};

struct ScreenLegibility : ::testing::Test {
    SdlSession session{0};
    test::TempDir folder;
    ImageManifest images = ImageManifest::load(test::assetsDir());
    std::map<Font, double> fontSize;
    std::unique_ptr<Screenshot> shooter;

    ScreenLegibility() {
        std::ifstream in(test::assetsDir() / "fonts.json");
        const auto fonts = nlohmann::json::parse(in);
        fontSize[Font::Points] = fonts.at("points").at("size").get<double>();
        fontSize[Font::Large] = fonts.at("large").at("size").get<double>();
    }

    Picture draw(const DrawList& list, const std::string& name) {
        if (!shooter)
            shooter = std::make_unique<Screenshot>(images, test::assetsDir(), 540, 1170, kScale);
        const auto png = folder.path() / (name + ".png");
        shooter->write(list, png);
        SurfacePtr loaded(IMG_Load(png.c_str()));
        EXPECT_TRUE(loaded) << IMG_GetError();
        return {SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0))};
    }

    // The list with one of its calls left out.
    static DrawList without(const DrawList& list, size_t item) {
        DrawList out;
        for (size_t i = 0; i < list.items.size(); ++i) {
            if (i == item)
                continue;
            const auto& it = list.items[i];
            switch (it.type) {
            case DrawList::Item::Type::Image:
                out.setSource(list.images[it.index].source);
                out.drawImage(list.images[it.index]);
                break;
            case DrawList::Item::Type::Text: {
                const auto& t = list.texts[it.index];
                out.drawText(t.font, t.text, t.color, t.x, t.y);
                break;
            }
            case DrawList::Item::Type::Particles: {
                const auto& run = list.particleRuns[it.index];
                out.drawParticles(
                    {list.particles.begin() + static_cast<long>(run.first),
                     list.particles.begin() + static_cast<long>(run.first + run.count)});
                break;
            }
            }
        }
        return out;
    }

    // Every text of the frame read against the frame drawn without it.
    std::vector<TextReading> readTexts(const DrawList& list, const std::string& shot) {
        const Picture whole = draw(list, shot);
        std::vector<TextReading> out;
        for (size_t i = 0; i < list.items.size(); ++i) {
            if (list.items[i].type != DrawList::Item::Type::Text)
                continue;
            const auto& t = list.texts[list.items[i].index];
            const Picture behind = draw(without(list, i), shot + "-" + std::to_string(i));
            const double ink = luminance(t.color.r, t.color.g, t.color.b);
            std::vector<double> ratios;
            for (int y = 0; y < whole.surface->h; ++y)
                for (int x = 0; x < whole.surface->w; ++x) {
                    const auto a = whole.at(x, y), b = behind.at(x, y);
                    const int moved =
                        std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
                    const int fromInk = std::abs(a[0] - t.color.r) + std::abs(a[1] - t.color.g) +
                                        std::abs(a[2] - t.color.b);
                    if (moved > 24 && fromInk < 40)
                        ratios.push_back(contrast(ink, luminance(b[0], b[1], b[2])));
                }
            TextReading r{t.text, static_cast<int>(ratios.size()), 0};
            if (!ratios.empty()) {
                std::sort(ratios.begin(), ratios.end());
                r.ratio = ratios[ratios.size() / 10];
            }
            // Bold text of 24 px or more reads at 3:1; every font of the table is bold.
            const double need = fontSize[t.font] >= 24 ? 3.0 : 4.5;
            EXPECT_GE(r.pixels, 20) << shot << ": \"" << t.text << "\" hardly shows";
            EXPECT_GE(r.ratio, need) << shot << ": \"" << t.text << "\" stands out from what lies "
                                     << "behind it at " << r.ratio << ":1 only";
            out.push_back(r);
        }
        return out;
    }

    // The boxes of the images that one entity drew, in table pixels.
    std::vector<Box> boxesOf(const DrawList& list, std::uint64_t source, std::string_view prefix) {
        std::vector<Box> out;
        for (const ImageDraw& d : list.images) {
            if (d.source != source || !images.name(d.image).starts_with(prefix))
                continue;
            const ImageInfo& im = images.info(d.image);
            const double l = d.x - im.origin.x * d.scale, t = d.y - im.origin.y * d.scale;
            out.push_back({l, t, l + im.width * d.scale, t + im.height * d.scale});
        }
        return out;
    }

    // Settled dice: no face over another, turned as they are drawn.
    void checkDice(TableRig& rig, const std::string& shot) {
        struct Face {
            Vec2 c;
            double half, angle;
            size_t item; // its place in the drawing order
        };
        // The dice's faces, whoever draws them, and the chips drawn in the same frame.
        std::set<std::uint64_t> chipSerials;
        rig.world().each(Kind::tien, [&](Entity& e) { chipSerials.insert(e.serial()); });
        const DrawList& list = rig.lastFrame();
        std::vector<Face> faces;
        std::vector<std::pair<Vec2, size_t>> chips;
        for (size_t i = 0; i < list.items.size(); ++i) {
            if (list.items[i].type != DrawList::Item::Type::Image)
                continue;
            const ImageDraw& d = list.images[list.items[i].index];
            const ImageInfo& im = images.info(d.image);
            if (im.name.starts_with("die_") && d.scale == 1)
                faces.push_back({{d.x, d.y}, im.width / 2, d.angle, i});
            else if (chipSerials.count(d.source))
                chips.push_back({{d.x, d.y}, i});
        }
        for (const Face& f : faces)
            for (const auto& [c, item] : chips) {
                // A chip's disc over a face: within a chip's radius of the turned square.
                const double a = degToRad(f.angle), dx = c.x - f.c.x, dy = c.y - f.c.y;
                const double u = std::abs(dx * std::cos(a) - dy * std::sin(a));
                const double v = std::abs(dx * std::sin(a) + dy * std::cos(a));
                const double ex = std::max(0.0, u - f.half), ey = std::max(0.0, v - f.half);
                EXPECT_FALSE(item > f.item && std::hypot(ex, ey) < 28)
                    << shot << ": a chip is drawn over a die";
            }
        ASSERT_EQ(faces.size(), 3u) << shot;
        for (size_t i = 0; i < faces.size(); ++i)
            for (size_t j = i + 1; j < faces.size(); ++j) {
                // Both share one angle: in the faces' own frame they are two upright squares.
                const double a = degToRad(faces[i].angle), dx = faces[j].c.x - faces[i].c.x,
                             dy = faces[j].c.y - faces[i].c.y;
                const double u = dx * std::cos(a) - dy * std::sin(a);
                const double v = dx * std::sin(a) + dy * std::cos(a);
                EXPECT_EQ(faces[i].angle, faces[j].angle) << shot;
                EXPECT_FALSE(std::abs(u) < faces[i].half + faces[j].half &&
                             std::abs(v) < faces[i].half + faces[j].half)
                    << shot << ": die " << i + 1 << " and die " << j + 1 << " overlap";
            }
    }

    // The strip of past results: faces of 24 px or more, none over another, the throws set
    // clearly apart, and no chip drawn over the strip.
    void checkHistory(TableRig& rig, const std::string& shot, size_t results) {
        const DrawList& list = rig.lastFrame();
        const auto serial = rig.table().the(Kind::History).serial();
        const auto faces = boxesOf(list, serial, "die_");
        ASSERT_EQ(faces.size(), results * kDiceCount) << shot;
        // The widest gap from a face to the nearest face of its own throw, and the narrowest
        // from a face to any face of another throw.
        double within = 0, between = 1e9;
        for (size_t i = 0; i < faces.size(); ++i) {
            EXPECT_GE(faces[i].r - faces[i].l, 24) << shot << ": a face of the strip is too small";
            double nearestOwn = 1e9;
            for (size_t j = 0; j < faces.size(); ++j) {
                if (j == i)
                    continue;
                EXPECT_FALSE(faces[i].meets(faces[j])) << shot << ": faces of the strip overlap";
                const double gap = std::max({faces[j].l - faces[i].r, faces[i].l - faces[j].r,
                                             faces[j].t - faces[i].b, faces[i].t - faces[j].b});
                if (i / kDiceCount == j / kDiceCount)
                    nearestOwn = std::min(nearestOwn, gap);
                else
                    between = std::min(between, gap);
            }
            within = std::max(within, nearestOwn);
        }
        if (results > 1) {
            EXPECT_GE(between, 8) << shot << ": throws of the strip run into each other";
            EXPECT_GE(between, 2 * within + 4) << shot << ": the gap between throws does not show";
        }
        Box strip{1e9, 1e9, -1e9, -1e9};
        for (const ImageDraw& d : list.images) {
            if (d.source != serial)
                continue;
            const ImageInfo& im = images.info(d.image);
            const double l = d.x - im.origin.x * d.scale, t = d.y - im.origin.y * d.scale;
            strip = {std::min(strip.l, l), std::min(strip.t, t),
                     std::max(strip.r, l + im.width * d.scale),
                     std::max(strip.b, t + im.height * d.scale)};
        }
        rig.world().each(Kind::tien, [&](Entity& chip) {
            for (const Box& b : boxesOf(list, chip.serial(), "chip"))
                EXPECT_FALSE(b.meets(strip) && chip.speed == 0)
                    << shot << ": a chip at rest lies on the strip of past results";
        });
    }
};

// Stakes `times` chips of one value on a square, several a frame.
void pile(TableRig& rig, Kind chip, Symbol s, int times) {
    rig.press(chip);
    rig.run();
    for (int i = 0; i < times; ++i) {
        rig.release(squareKind(s));
        if (i % 4 == 3)
            rig.run();
    }
    rig.run(12);
}

TEST_F(ScreenLegibility, EveryTextStandsOutInEveryMomentOfATurn) {
    TableRig rig(7);
    rig.start();
    rig.run(12);
    readTexts(rig.lastFrame(), "start");

    ASSERT_GT(test::shakeAndLand(rig), 0);
    rig.run(2);
    readTexts(rig.lastFrame(), "bowl-down");

    // A pile of one chip and a pile of forty.
    pile(rig, Kind::chip10k, Symbol::bau, 1);
    pile(rig, Kind::chip1k, Symbol::cua, 20);
    pile(rig, Kind::chip500k, Symbol::cua, 20);
    readTexts(rig.lastFrame(), "piles");
    checkHistory(rig, "piles", 0);

    // A win on the crab and a loss on the gourd.
    test::forceDice(rig, {Symbol::cua, Symbol::ca, Symbol::ga});
    ASSERT_TRUE(test::openAfterLock(rig));
    rig.run(3);
    readTexts(rig.lastFrame(), "win");
    checkDice(rig, "win");
    checkHistory(rig, "win", 1);
    // Every frame of the payout: the chips to and from the house never hide a die.
    for (int f = 1; f < 600 && rig.world().exists(Kind::tien); ++f) {
        rig.run();
        checkDice(rig, "win, frame " + std::to_string(f) + " of the payout");
    }
    ASSERT_TRUE(test::runUntilNoChips(rig) && test::runUntilReadyToShake(rig));

    // A loss alone.
    ASSERT_GT(test::shakeAndLand(rig), 0);
    test::forceDice(rig, {Symbol::tom, Symbol::ca, Symbol::ga});
    test::stake(rig, Kind::chip100k, Symbol::nai, 2);
    ASSERT_TRUE(test::openAfterLock(rig));
    rig.run(3);
    readTexts(rig.lastFrame(), "loss");
    checkDice(rig, "loss");
    ASSERT_TRUE(test::runUntilNoChips(rig) && test::runUntilReadyToShake(rig));

    // A triple on a staked square, with eight more results in the strip before it.
    for (int turn = 0; turn < 8; ++turn) {
        ASSERT_GT(test::shakeAndLand(rig), 0);
        ASSERT_TRUE(test::openAfterLock(rig));
        ASSERT_TRUE(test::runUntilNoChips(rig) && test::runUntilReadyToShake(rig));
    }
    ASSERT_GT(test::shakeAndLand(rig), 0);
    test::forceDice(rig, {Symbol::ga, Symbol::ga, Symbol::ga});
    test::stake(rig, Kind::chip20k, Symbol::ga, 3);
    ASSERT_TRUE(test::openAfterLock(rig));
    rig.run(3);
    readTexts(rig.lastFrame(), "triple");
    checkDice(rig, "triple");
    checkHistory(rig, "triple", 10);
}

// A chip's value, seen upright on the rack, stands as one line at least 10 px tall on a phone
// that shows the table 390 px wide.
TEST_F(ScreenLegibility, ChipValuesReadOnAPhone) {
    for (const char* name : {"chip1k", "chip2k", "chip5k", "chip10k", "chip20k", "chip50k",
                             "chip100k", "chip200k", "chip500k"}) {
        DrawList list;
        ImageDraw chip;
        chip.image = images.require(name);
        chip.x = 270;
        chip.y = 585;
        list.drawImage(chip);
        const Picture p = draw(list, name);
        const ImageInfo& im = images.info(chip.image);
        // The centre's own colour is the one at the middle of the chip's top rim of the centre:
        // read the rows of the centre disc for ink that stands out from the most common colour.
        const int cx = 270 * kScale, cy = 585 * kScale;
        const double r = im.width * 0.36 * kScale;
        std::map<std::array<int, 3>, int> seen;
        for (int y = static_cast<int>(cy - r); y <= cy + r; ++y)
            for (int x = static_cast<int>(cx - r); x <= cx + r; ++x)
                if (std::hypot(x - cx, y - cy) <= r)
                    ++seen[p.at(x, y)];
        const auto face = std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                          })->first;
        const double faceLum = luminance(face[0], face[1], face[2]);
        std::vector<int> inkRows;
        for (int y = static_cast<int>(cy - r); y <= cy + r; ++y) {
            int inked = 0;
            for (int x = static_cast<int>(cx - r); x <= cx + r; ++x) {
                const auto c = p.at(x, y);
                if (std::hypot(x - cx, y - cy) <= r &&
                    contrast(luminance(c[0], c[1], c[2]), faceLum) >= 3)
                    ++inked;
            }
            if (inked >= kScale)
                inkRows.push_back(y);
        }
        ASSERT_FALSE(inkRows.empty()) << name;
        // One line of ink: no break of more than a pixel between its rows.
        int lines = 1;
        for (size_t i = 1; i < inkRows.size(); ++i)
            if (inkRows[i] - inkRows[i - 1] > kScale)
                ++lines;
        const double tall = (inkRows.back() - inkRows.front() + 1.0) / kScale;
        const double onPhone = tall * kPhoneWidth / 540;
        EXPECT_EQ(lines, 1) << name << ": the value is printed in more than one line";
        EXPECT_GE(onPhone, 10) << name << ": the value is " << onPhone << " px tall on a phone";
        // A second value head to tail makes one band twice a line's height.
        EXPECT_LE(tall, im.width * 0.45) << name << ": the value is printed more than once";
    }
}

} // namespace
} // namespace six
