// The balance text, the serial label, the sound toggle and the bet prompt.
#include "presentation/amthanh.h"
#include "presentation/nhandedat.h"
#include "presentation/ve2.h"
#include "presentation/veSN.h"
#include "runtime/DrawList.h"
#include "support/TableFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace six {
namespace {

struct HudTest : ::testing::Test {
    HudTest() { rig.start(); }
    // The texts in a font of the next frame.
    std::vector<DrawList::Text> textsIn(Font font) {
        rig.run();
        const DrawList& canvas = rig.lastFrame();
        std::vector<DrawList::Text> out;
        std::copy_if(canvas.texts.begin(), canvas.texts.end(), std::back_inserter(out),
                     [&](const auto& t) { return t.font == font; });
        return out;
    }
    int playsOfMusic() const {
        return static_cast<int>(
            std::count_if(rig.audio.calls.begin(), rig.audio.calls.end(),
                          [](const auto& c) { return c.what == "play" && c.sound == "c_nen"; }));
    }
    test::TableRig rig;
};

TEST_F(HudTest, BalanceReadsAsWholePointsAndDollarInRedOnItsAnchor) {
    const Vec2 anchor = rig.table().the(Kind::vitritien).pos();
    const std::vector<std::pair<double, std::string>> cases = {
        {999, "999$"},
        {0, "0$"},
        {-7, "\u22127$"},
        {1234567, "1234567$"},
        {-1500, "\u22121500$"},
        // An edited save file can hold any number: halves round away from zero, a small
        // negative fraction shows no "-0", and a figure beyond 64-bit integers keeps its sign.
        {12.5, "13$"},
        {-0.4, "0$"},
        {1e19, "10000000000000000000$"},
        {-1e19, "\u221210000000000000000000$"}};
    for (const auto& [points, text] : cases) {
        rig.state().diemluu = points;
        const auto texts = textsIn(Font::Points);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, text);
        EXPECT_EQ(texts[0].color, colorFromHex("#FF0000"));
        EXPECT_EQ(texts[0].x, anchor.x);
        EXPECT_EQ(texts[0].y, anchor.y);
    }
}

TEST_F(HudTest, SerialLabelShowsTheSeedAndTZ604AtItsOwnPosition) {
    const Entity& label = rig.table().the(Kind::veSN);
    const std::vector<std::pair<double, std::string>> cases = {{123456, "123456TZ604"},
                                                               {100000, "100000TZ604"},
                                                               {1234567, "1234567TZ604"},
                                                               {98765432, "98765432TZ604"}};
    for (const auto& [seed, text] : cases) {
        rig.state().tao_day = seed;
        const auto texts = textsIn(Font::Large);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, text);
        EXPECT_EQ(texts[0].x, label.x);
        EXPECT_EQ(texts[0].y, label.y);
    }
}

TEST_F(HudTest, SerialColourIsDrawnAfreshEveryFrameFromTheNineteenRows) {
    auto& label = rig.table().the<VeSN>(Kind::veSN);
    constexpr int kFrames = 19000;
    std::map<int, int> byRow;
    std::map<std::array<int, 3>, int> byColour;
    int repeats = 0;
    Color last{1, 2, 3};
    DrawList canvas;
    for (int i = 0; i < kFrames; ++i) {
        canvas.clear();
        label.onDraw(canvas);
        ASSERT_EQ(canvas.texts.size(), 1u);
        const Color c = canvas.texts[0].color;
        ASSERT_GE(label.mau, 1);
        ASSERT_LE(label.mau, 19);
        ASSERT_EQ(c, serialColour(static_cast<int>(label.mau)));
        ++byRow[static_cast<int>(label.mau)];
        ++byColour[{c.r, c.g, c.b}];
        repeats += c == last;
        last = c;
    }
    EXPECT_EQ(byRow.size(), 19u);
    ASSERT_EQ(byColour.size(), 18u); // rows 9 and 16 share light grey
    for (const auto& [rgb, n] : byColour) {
        const bool lightGrey = rgb == std::array<int, 3>{0xC0, 0xC0, 0xC0};
        const double expected = kFrames * (lightGrey ? 2.0 : 1.0) / 19;
        EXPECT_NEAR(n, expected, 0.15 * expected) << rgb[0] << "," << rgb[1] << "," << rgb[2];
    }
    const std::array<int, 3> black{0, 0, 0};
    EXPECT_GT(byColour[black], 0) << "black comes up too";
    // Independent draws keep the colour of the last frame with a chance of 21 in 361.
    const double expectedRepeats = kFrames * 21.0 / 361;
    EXPECT_NEAR(repeats, expectedRepeats, 0.2 * expectedRepeats);
}

// The ends of the table, its one shared colour, and nothing beyond it: an index that slips by one
// row shows here.
TEST_F(HudTest, SerialColourRowsCountFromOne) {
    EXPECT_EQ(serialColour(1), colorFromHex("#00FFFF"));
    EXPECT_EQ(serialColour(2), colorFromHex("#000000"));
    EXPECT_EQ(serialColour(19), colorFromHex("#FFFF00"));
    EXPECT_EQ(serialColour(9), serialColour(16));
    EXPECT_NE(serialColour(9), serialColour(10));
    EXPECT_THROW(serialColour(0), std::out_of_range);
    EXPECT_THROW(serialColour(20), std::out_of_range);
}

TEST_F(HudTest, TheHudIsDrawnOverTheChipsOfAHundredMillionChipRun) {
    // As if a hundred million chips had come and gone in this run: chips now made over the
    // balance, the serial label and the sound toggle are still drawn under them.
    rig.state().dosau = 1e8;
    const ImageId chip = rig.images.require(chipImageName(6));
    for (Kind k : {Kind::vitritien, Kind::veSN, Kind::amthanh}) {
        const Vec2 p = rig.table().the(k).pos();
        rig.table().spawn(Kind::tien, p.x, p.y).image = chip;
    }
    rig.run();
    const DrawList& frame = rig.lastFrame();
    const ImageId toggle = rig.images.require("amthanh");
    size_t lastChip = 0, firstHud = frame.items.size(), hudDraws = 0;
    for (size_t i = 0; i < frame.items.size(); ++i) {
        const auto& item = frame.items[i];
        const bool image = item.type == DrawList::Item::Type::Image;
        if (image && frame.images[item.index].image == chip)
            lastChip = i;
        if (item.type == DrawList::Item::Type::Text ||
            (image && frame.images[item.index].image == toggle)) {
            ++hudDraws;
            firstHud = std::min(firstHud, i);
        }
    }
    EXPECT_EQ(hudDraws, 3u); // the balance, the serial label, the toggle
    EXPECT_LT(lastChip, firstHud);
}

TEST_F(HudTest, ToggleSilencesTheMusicAndRestartsItFromTheBeginning) {
    rig.run(1);
    ASSERT_TRUE(rig.audio.isPlaying("c_nen"));
    const auto& firstPlay = rig.audio.calls.back();
    EXPECT_EQ(firstPlay.what, "play");
    EXPECT_EQ(firstPlay.priority, 1);
    EXPECT_FALSE(firstPlay.loop);
    EXPECT_EQ(playsOfMusic(), 1);

    rig.release(Kind::amthanh);
    rig.run(1);
    EXPECT_EQ(rig.table().the(Kind::amthanh).frame, 1);
    EXPECT_FALSE(rig.audio.isPlaying("c_nen"));
    rig.run(10);
    EXPECT_FALSE(rig.audio.isPlaying("c_nen"));
    EXPECT_EQ(playsOfMusic(), 1);

    rig.release(Kind::amthanh);
    rig.run(1);
    EXPECT_EQ(rig.table().the(Kind::amthanh).frame, 0);
    EXPECT_TRUE(rig.audio.isPlaying("c_nen"));
    EXPECT_EQ(playsOfMusic(), 2);
}

TEST_F(HudTest, MusicStartsAgainWithinOneFrameOfItsEndAndNeverTwiceWhilePlaying) {
    rig.run(30);
    EXPECT_EQ(playsOfMusic(), 1);
    rig.audio.finish("c_nen");
    rig.run(1);
    EXPECT_TRUE(rig.audio.isPlaying("c_nen"));
    EXPECT_EQ(playsOfMusic(), 2);
}

TEST_F(HudTest, TableRestartTurnsSilencedMusicBackOn) {
    rig.run(1);
    rig.release(Kind::amthanh);
    rig.run(1);
    ASSERT_FALSE(rig.audio.isPlaying("c_nen"));
    rig.world().requestRestart();
    rig.run(1);
    rig.run(1);
    EXPECT_EQ(rig.table().the(Kind::amthanh).frame, 0);
    EXPECT_TRUE(rig.audio.isPlaying("c_nen"));
}

// Runs the prompt's whole life from the frame it was created: opaque for 10 frames, then one
// fading step a frame, gone with the 50th step.
void expectPromptLife(test::TableRig& rig) {
    ASSERT_TRUE(rig.world().exists(Kind::nhandedat));
    const Entity& prompt = rig.table().the(Kind::nhandedat);
    const Vec2 anchor = rig.table().the(Kind::vtbao).pos();
    EXPECT_EQ(prompt.x, anchor.x);
    EXPECT_EQ(prompt.y, anchor.y);
    EXPECT_EQ(prompt.scale, 1.6);
    for (int frame = 1; frame <= 9; ++frame) {
        rig.run(1);
        ASSERT_EQ(prompt.alpha, 1) << "frame " << frame;
    }
    double last = 1;
    for (int step = 1; step <= 49; ++step) {
        rig.run(1);
        ASSERT_TRUE(rig.world().exists(Kind::nhandedat)) << "step " << step;
        EXPECT_NEAR(prompt.alpha, 1 - 0.02 * step, 1e-9);
        EXPECT_LT(prompt.alpha, last);
        last = prompt.alpha;
    }
    rig.run(1);
    EXPECT_FALSE(rig.world().exists(Kind::nhandedat));
}

TEST_F(HudTest, PromptStaysOpaqueTenFramesFadesAndComesBackAfterARestart) {
    expectPromptLife(rig);
    rig.run(20);
    EXPECT_FALSE(rig.world().exists(Kind::nhandedat));
    rig.world().requestRestart();
    rig.run(1);
    expectPromptLife(rig);
}

} // namespace
} // namespace six
