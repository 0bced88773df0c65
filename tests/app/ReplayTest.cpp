// The replay runner on a real table: frames and draws, event delivery, dumps.
#include "app/Replay.h"

#include "runtime/DrawList.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace six {
namespace {

// Runs text scripts through a Replay on a live table and checks the frames it counted and the JSON
// it wrote. Each test parses a script, hands it to the one Replay and then reads the stream back
// through dumps(). The members are initialised in declaration order, so the rig and the stream
// must stay above the replay that is built on them.
struct ReplayTest : ::testing::Test {
    test::TableRig rig;
    std::ostringstream out;
    // The comma expression starts the rig before its game is taken.
    Replay replay{(rig.start(), rig.game()), out};

    // Reads the stream from its beginning, so dumps of earlier runs in the same test are included.
    // A line that is not valid JSON throws and fails the test.
    std::vector<nlohmann::json> dumps() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // Gives the first entity of that kind as a reference into the dump, so the dump must outlive
    // it. A missing kind throws, which fails the test at once.
    static const nlohmann::json& entity(const nlohmann::json& dump, const char* kind) {
        for (const auto& e : dump.at("entities"))
            if (e.at("kind") == kind)
                return e;
        throw std::runtime_error(std::string("no ") + kind + " in the dump");
    }
};

TEST_F(ReplayTest, EveryFrameRunIsDrawnOnceAndDumpsCountFrames) {
    // The script waits 3 + 2 frames and the second argument adds 4 after it, hence 9 in all, with
    // the dumps at 3 and 5.
    replay.run(parseScript("wait 3\ndump\nwait 2\ndump\n"), 4);
    EXPECT_EQ(replay.framesRun(), 9);
    EXPECT_EQ(rig.world().frame(), 9);
    EXPECT_EQ(rig.world().draws(), 9);
    EXPECT_FALSE(replay.lastFrame().images.empty()); // the last frame's drawing is kept
    const auto lines = dumps();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].at("frame"), 3);
    EXPECT_EQ(lines[1].at("frame"), 5);
    EXPECT_TRUE(lines[1].at("state").contains("diemluu"));
    EXPECT_EQ(lines[1].at("entities").at(0).at("kind"), "toado");
}

TEST_F(ReplayTest, EventsStillQueuedAtTheEndRunOneMoreFrame) {
    replay.run(parseScript("wait 2\nrelease amthanh\n"), 0);
    EXPECT_EQ(replay.framesRun(), 3);
    // The count carries over from the first run: 3 frames so far and 1 waited here make 4.
    replay.run(parseScript("wait 1\ndump\n"), 0);
    EXPECT_EQ(replay.framesRun(), 4); // nothing queued: no extra frame
}

TEST_F(ReplayTest, ANamedReleaseReachesThatEntityInTheNextFrame) {
    // The sound toggle shows frame 1 once a release has reached it.
    replay.run(parseScript("wait 1\ndump\nrelease amthanh\ndump\nwait 1\ndump\n"), 0);
    const auto lines = dumps();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(entity(lines[0], "amthanh").at("frame"), 0);
    EXPECT_EQ(entity(lines[1], "amthanh").at("frame"), 0); // queued, not yet delivered
    EXPECT_EQ(entity(lines[2], "amthanh").at("frame"), 1);
}

TEST_F(ReplayTest, EventsBeforeOneWaitArriveInTheSameFrameInOrder) {
    // Two releases in one frame flip the toggle there and back; one flips it.
    const Vec2 c = rig.table().the(Kind::amthanh).shape().centre;
    // The second release goes by position, through the centre of the toggle's shape, so both forms
    // of the command must reach the same entity.
    const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
    replay.run(parseScript("release amthanh\nrelease " + at + "\nwait 1\ndump\n" +
                           "release amthanh\nwait 1\ndump\n"),
               0);
    const auto lines = dumps();
    ASSERT_EQ(lines.size(), 2u);
    // A 0 here would also come from releases that never arrived; the 1 in the second dump rules
    // that out.
    EXPECT_EQ(entity(lines[0], "amthanh").at("frame"), 0);
    EXPECT_EQ(entity(lines[1], "amthanh").at("frame"), 1);
}

TEST(ReplayControlsTest, AScriptOfKeysAndPadGivesTheDumpsOfTheSameTurnByPointer) {
    // Each key and button stands for the taps its line beside it makes.
    const char* const lines[][2] = {
        {"key space", "press mosoc\nrelease mosoc"},
        {"key 6", "press 50k\nrelease 50k"},
        {"key z", "press iconga\nrelease iconga"},
        {"pad rb", "press 100k\nrelease 100k"},
        {"key w", "press iconcua\nrelease iconcua"},
        {"key r", "press RebetButton\nrelease RebetButton"},
        {"pad start", "press RulesButton\nrelease RulesButton"},
        {"key escape", "press CardClose\nrelease CardClose"},
        {"pad b", "press mosoc\nrelease mosoc"},
    };
    // Entry i is the wait before line i, so this array needs as many entries as the one above.
    // Each dump follows its input with no frame between, so the effect of an input shows in the
    // next dump, and the closing wait of 90 shows that of the last.
    const int waits[] = {30, 20, 1, 1, 1, 2, 2, 3, 30};
    std::string keys, taps;
    for (size_t i = 0; i < std::size(lines); ++i) {
        const std::string wait = "wait " + std::to_string(waits[i]) + "\n";
        keys += wait + lines[i][0] + "\ndump\n";
        taps += wait + lines[i][1] + "\ndump\n";
    }
    keys += "wait 90\ndump\n";
    taps += "wait 90\ndump\n";
    std::string out[2];
    for (int i = 0; i < 2; ++i) {
        test::TableRig rig;
        std::ostringstream dump;
        Replay replay((rig.start(), rig.game()), dump);
        replay.run(parseScript(i == 0 ? keys : taps), 0);
        out[i] = dump.str();
    }
    EXPECT_EQ(out[0], out[1]);
    // Two runs in which nothing happened would match as well, so one stake is looked for by name.
    EXPECT_NE(out[0].find("\"so50kga\":1.0"), std::string::npos) << "the stake was made";
}

TEST_F(ReplayTest, AKindWithNoEntityOnTheTableStopsTheRunAtItsLine) {
    try {
        replay.run(parseScript("wait 1\n\npress tien\nwait 5\n"), 0);
        ADD_FAILURE() << "ran";
    } catch (const ScriptStopped& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(std::string(e.what()),
                  "script line 3: no tien on the table at frame 1, the run stopped there");
    }
    EXPECT_EQ(replay.framesRun(), 1); // nothing after the line
}

} // namespace
} // namespace six
