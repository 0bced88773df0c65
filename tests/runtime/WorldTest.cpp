// The world's frame phases, timers, deferred destroy, kind tests, motion and restart.
#include "runtime/World.h"

#include "runtime/DrawList.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace six {
namespace {

// Shared by every Probe and written in call order, so a test can compare the order of handlers
// across entities. The fixture clears it before each test.
std::vector<std::string> journal;

enum : KindId { kProbe = 0, kOther = 1 };

class Probe : public Entity {
public:
    explicit Probe(KindId k = kProbe, std::string tag = "p") : Entity(k), tag_(std::move(tag)) {}
    void onCreate() override { journal.push_back(tag_ + ".create"); }
    void onUpdate() override { journal.push_back(tag_ + ".update"); }
    void onTimer(int t) override {
        // The entry carries the frame as well as the timer number: timer 1 firing in frame 3 with
        // the default tag reads "p.timer1@3".
        journal.push_back(tag_ + ".timer" + std::to_string(t) + "@" +
                          std::to_string(world().currentFrame()));
        // Arms the same timer from inside its own handler, so it is due again in the next frame.
        if (rearm)
            setTimer(t, 1);
    }
    void onPointerPress() override { journal.push_back(tag_ + ".press"); }
    void onPointerRelease() override { journal.push_back(tag_ + ".release"); }
    void onKeyRelease(Key) override { journal.push_back(tag_ + ".key"); }
    void onOverlap(Entity&) override { journal.push_back(tag_ + ".overlap"); }
    void onDestroy() override { journal.push_back(tag_ + ".destroy"); }
    bool rearm = false;

private:
    std::string tag_;
};

// Both images are 20 by 20 with their origin in the middle, so an unscaled entity reaches 10 units
// to each side of its position. The overlap and pointer tests count on this.
struct WorldTest : ::testing::Test {
    WorldTest()
        : images(
              {ImageInfo{"box", {"box.svg"}, 20, 20, {10, 10}, Shape::Type::Rect, 0, 20, 20},
               ImageInfo{"ball", {"ball.svg"}, 20, 20, {10, 10}, Shape::Type::Circle, 10, 0, 0}}),
          random(clock, 7), sparks(clock, 8), world(images, clock, random, audio, sparks) {
        journal.clear();
    }
    // Members are built in this order whatever the initialiser list says. The world takes
    // references to the ones above it, so it must stay last, which also makes it the first
    // destroyed.
    ImageManifest images;
    FixedClock clock;
    Random random;
    Random sparks;
    NullAudio audio;
    World world;
};

TEST_F(WorldTest, CreationRunsTheCreationHandlerAtOnce) {
    world.create<Probe>(5, 6);
    EXPECT_EQ(journal, std::vector<std::string>{"p.create"});
    EXPECT_TRUE(world.exists(kProbe));
    EXPECT_FALSE(world.exists(kOther));
    EXPECT_EQ(world.first(kProbe)->xstart, 5);
}

TEST_F(WorldTest, TimerArmedToNInFrameFFiresInFramePlusN) {
    auto& a = world.create<Probe>(0, 0);
    a.setTimer(1, 3); // armed outside a frame: frame 0
    world.step();
    world.step();
    // Two steps have run only frames 1 and 2, and the timer is due in frame 0 + 3, so the third
    // step is the one that fires it.
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "p.timer1@3") == journal.end());
    world.step();
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "p.timer1@3") != journal.end());
}

TEST_F(WorldTest, ATimerRearmedToOneFiresEveryFrame) {
    auto& a = world.create<Probe>(0, 0);
    a.rearm = true;
    a.setTimer(0, 1);
    world.step();
    world.step();
    world.step();
    std::vector<std::string> fired;
    for (auto& j : journal)
        if (j.find("timer") != std::string::npos)
            fired.push_back(j);
    EXPECT_EQ(fired, (std::vector<std::string>{"p.timer0@1", "p.timer0@2", "p.timer0@3"}));
}

TEST_F(WorldTest, PhasesRunInOrderAndInputReachesEveryEntityUnderThePointerTopmostFirst) {
    // The boxes span x from -10 to 10 and from -5 to 15, so a press at x = 3 lies in both. The
    // smaller depth makes "top" the upper one although it was created second, which tells depth
    // order from creation order.
    auto& low = world.create<Probe>(0, 0, kProbe, "low");
    auto& top = world.create<Probe>(5, 0, kProbe, "top");
    low.image = top.image = images.require("box");
    low.depth = 10;
    top.depth = -10;
    low.setTimer(0, 1);
    world.queuePointer({PointerEvent::Type::Press, {3, 0}});
    world.queueKeyRelease(Key::Enter);
    // Drops the two creation entries so that the comparison below holds just what one step did.
    journal.clear();
    world.step();
    // Timers come first, then the pointer, then keys, then updates. Only the press goes by depth;
    // keys and updates go in creation order.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"low.timer0@1", "top.press", "low.press", "low.key",
                                        "top.key", "low.update", "top.update"}));
}

TEST_F(WorldTest, DestroyIsDeferredAndExistsIsUpdatedAtOnce) {
    auto& a = world.create<Probe>(0, 0);
    world.destroy(a);
    EXPECT_FALSE(world.exists(kProbe));
    EXPECT_EQ(world.entityCount(), 1u); // still owned until the phase ends
    world.step();
    EXPECT_EQ(world.entityCount(), 0u);
    // The destroy entry being last also shows that the dying entity got no update after its
    // destroy handler.
    EXPECT_EQ(journal.back(), "p.destroy");
}

TEST_F(WorldTest, EachVisitsEveryLivingEntityOfAKindInCreationOrderButNotNewOnes) {
    for (int i = 0; i < 3; ++i)
        world.create<Probe>(i, 0);
    world.create<Probe>(9, 9, kOther, "o");
    // Leaves the probes at x = 1 and x = 2 alive. The destroyed one is still owned by the world,
    // so the visit has to skip it.
    world.destroy(*world.first(kProbe));
    std::vector<double> xs;
    world.each(kProbe, [&](Entity& e) {
        xs.push_back(e.x);
        // Creating during the visit must neither disturb it nor extend it: if new entities were
        // visited too, each would create another and the loop would not end. Two visits add two,
        // so the count below is 2 + 2 = 4.
        world.create<Probe>(100, 0);
    });
    EXPECT_EQ(xs, (std::vector<double>{1, 2}));
    EXPECT_EQ(world.count(kProbe), 4u);
}

TEST_F(WorldTest, MotionTowardAPointKeepsGoingPastIt) {
    auto& a = world.create<Probe>(0, 0);
    // Sets a lasting motion of 60 a frame, not a destination: y goes to 60 and then 120, past the
    // target at 100.
    a.moveToward({0, 100}, 60);
    world.step();
    EXPECT_NEAR(a.y, 60, 1e-9);
    EXPECT_NEAR(a.x, 0, 1e-9);
    world.step();
    EXPECT_NEAR(a.y, 120, 1e-9);
}

TEST_F(WorldTest, StepTowardLandsExactlyWhenNearer) {
    auto& a = world.create<Probe>(0, 0);
    // The distance is exactly 500 (a 3-4-5 triangle), so a step of 500 is the boundary case that
    // lands on the point. The step back covers 100 of 500, a fifth of the way: 300 - 60 = 240 and
    // 400 - 80 = 320.
    a.stepToward({300, 400}, 500);
    EXPECT_EQ(a.x, 300);
    EXPECT_EQ(a.y, 400);
    a.stepToward({0, 0}, 100);
    EXPECT_NEAR(a.x, 240, 1e-9);
    EXPECT_NEAR(a.y, 320, 1e-9);
}

TEST_F(WorldTest, OverlapShapesCircleAndRectangle) {
    auto& a = world.create<Probe>(0, 0);
    auto& b = world.create<Probe>(19, 0);
    a.image = images.require("ball");
    b.image = images.require("box");
    // The ball reaches x = 10 and the box begins at 19 - 10 = 9, so they overlap by one unit.
    EXPECT_TRUE(a.overlaps(b));
    b.y = 19; // the box corner is (9, 9): 12.7 from the ball's centre
    EXPECT_FALSE(a.overlaps(b));
    // Doubled, the box reaches 20 each way from (19, 19), so it starts at (-1, -1) and covers the
    // ball's centre.
    b.scale = 2;
    EXPECT_TRUE(a.overlaps(b));
}

TEST_F(WorldTest, DrawIsByDepthLargerFirstTiesInCreationOrder) {
    DrawList canvas;
    auto& a = world.create<Probe>(1, 0);
    auto& b = world.create<Probe>(2, 0);
    auto& c = world.create<Probe>(3, 0);
    for (Entity* e : {&a, &b, &c})
        e->image = images.require("box");
    a.depth = 0;
    b.depth = 5;
    c.depth = 0;
    c.visible = false;
    auto& d = world.create<Probe>(4, 0);
    d.image = images.require("box");
    world.draw(canvas);
    std::vector<double> xs;
    for (auto& im : canvas.images)
        xs.push_back(im.x);
    // The entity at x = 2 has the largest depth and is drawn first; the invisible one at x = 3
    // leaves no image at all.
    EXPECT_EQ(xs, (std::vector<double>{2, 1, 4}));
}

TEST_F(WorldTest, RestartHappensAtTheEndOfTheFrameWithDestroyHandlersAware) {
    world.create<Probe>(0, 0);
    bool sawRestarting = false;
    int rebuilt = 0;
    world.setRestartHandler([&] {
        ++rebuilt;
        world.create<Probe>(1, 1, kOther, "new");
    });
    // Asked for outside a frame, the restart only waits: the old probe still exists until the step
    // below ends.
    world.requestRestart();
    EXPECT_TRUE(world.exists(kProbe));
    // A local class cannot use the test's local variables, so the flag comes in by reference. It
    // is written from the destroy handler, while the world still reports that it is restarting.
    class Watch : public Entity {
    public:
        explicit Watch(bool& f) : Entity(kProbe), flag(f) {}
        void onDestroy() override { flag = world().restarting(); }
        bool& flag;
    };
    world.create<Watch>(0, 0, sawRestarting);
    world.step();
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(sawRestarting);
    // The watcher is of this kind too, so this shows both old entities gone, while the one made by
    // the restart handler survives.
    EXPECT_FALSE(world.exists(kProbe));
    EXPECT_TRUE(world.exists(kOther));
}

TEST_F(WorldTest, DumpListsCommonAttributes) {
    auto& a = world.create<Probe>(3, 4);
    a.image = images.require("ball");
    auto j = world.dumpEntities([](KindId) { return std::string("probe"); });
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0]["kind"], "probe");
    EXPECT_EQ(j[0]["image"], "ball");
    EXPECT_EQ(j[0]["x"], 3);
    for (auto key : {"y", "depth", "frame", "visible", "angle", "scale", "alpha", "speed"})
        EXPECT_TRUE(j[0].contains(key)) << key;
}

} // namespace
} // namespace six

namespace six {
namespace {

// A timer armed by another entity's timer handler keeps the rule "armed to n in frame f fires
// in frame f + n", whichever of the two was created first.
TEST(WorldTimers, ArmedFromATimerHandlerFiresNFramesLaterInCreationOrder) {
    FixedClock clock;
    Random random(clock, 1), sparks(clock, 2);
    NullAudio audio;
    ImageManifest images;
    World world(images, clock, random, audio, sparks);
    std::vector<std::string> fired;
    class Arming : public Entity {
    public:
        Arming(std::vector<std::string>& log, std::string tag) : Entity(0), log_(log), tag_(tag) {}
        void onTimer(int t) override {
            log_.push_back(tag_ + std::to_string(t) + "@" + std::to_string(world().currentFrame()));
            // Only timer 0 arms the other entity, so timers 1 and 2 fire once each and the log
            // ends at six entries.
            if (other && t == 0) {
                other->setTimer(1, 1);
                other->setTimer(2, 2);
            }
        }
        Entity* other = nullptr;

    private:
        std::vector<std::string>& log_;
        std::string tag_;
    };
    auto& early = world.create<Arming>(0, 0, fired, "early");
    auto& late = world.create<Arming>(0, 0, fired, "late");
    late.other = &early; // arms an entity the timer phase has already passed
    early.other = &late; // arms an entity the timer phase has yet to reach
    early.setTimer(0, 1);
    late.setTimer(0, 1);
    for (int i = 0; i < 3; ++i)
        world.step();
    // Both timers are armed in frame 1, so they are due in frames 2 and 3. Counting down the not
    // yet reached entity in the frame of arming would give "late1@1", a frame too soon.
    EXPECT_EQ(fired, (std::vector<std::string>{"early0@1", "late0@1", "early1@2", "late1@2",
                                               "early2@3", "late2@3"}));
}

} // namespace
} // namespace six
