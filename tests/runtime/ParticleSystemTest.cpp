// The particle system: bursts at the emitter's point, lives, clearing and freeing.
#include "runtime/ParticleSystem.h"

#include "runtime/Clock.h"
#include "runtime/DrawList.h"

#include <gtest/gtest.h>

namespace six {
namespace {

// The life range is narrow so that a test can count updates right up to its edges, and the three
// colours and alphas all differ so that a drawn particle shows which stop it has reached.
ParticleTypeParams spark() {
    ParticleTypeParams t;
    t.life = {45, 46};
    t.speed = {2, 3};
    t.direction = {0, 10};
    t.color = {Color{0, 255, 0}, Color{255, 0, 0}, Color{0, 0, 255}};
    t.alpha = {0.8, 0.4, 0.1};
    return t;
}

TEST(ParticleSystemTest, BurstThenEveryParticleDiesWithinItsLife) {
    FixedClock clock;
    Random r(clock, 5);
    ParticleSystem ps(r);
    const auto type = ps.createType(spark());
    const auto sys = ps.createSystem(3);
    const auto em = ps.createEmitter(sys);
    ps.setRegion(em, {100, 50});
    ps.burst(em, type, 10);
    ASSERT_EQ(ps.liveCount(sys), 10u);
    for (const auto& p : ps.particles(sys)) {
        // No update has run yet, so the speed has not moved the particle off the emitter's point.
        EXPECT_EQ(p.pos.x, 100);
        EXPECT_GE(p.life, 45);
        EXPECT_LE(p.life, 46);
    }
    // 44 updates is one short of the shortest life, 45, so all ten must remain; the two after it
    // reach the longest, 46, and none may.
    for (int f = 0; f < 44; ++f)
        ps.update();
    EXPECT_EQ(ps.liveCount(sys), 10u);
    ps.update();
    ps.update();
    EXPECT_EQ(ps.liveCount(sys), 0u);
}

TEST(ParticleSystemTest, ColourAndAlphaRunFromBirthThroughMidLifeToDeath) {
    FixedClock clock;
    Random r(clock, 5);
    ParticleSystem ps(r);
    auto t = spark();
    // One fixed life puts the stops on whole updates: the blend runs over life - 1 = 20 steps, so
    // 10 updates give exactly one half. Over 21 steps the alpha there would be about 0.419, not
    // 0.4.
    t.life = {21, 21};
    const auto type = ps.createType(t);
    const auto sys = ps.createSystem();
    const auto em = ps.createEmitter(sys);
    ps.burst(em, type, 1);
    DrawList c;
    ps.draw(sys, c);
    EXPECT_EQ(c.particles.back().color, (Color{0, 255, 0}));
    EXPECT_DOUBLE_EQ(c.particles.back().alpha, 0.8);
    for (int i = 0; i < 10; ++i)
        ps.update();
    ps.draw(sys, c);
    EXPECT_EQ(c.particles.back().color, (Color{255, 0, 0}));
    EXPECT_NEAR(c.particles.back().alpha, 0.4, 1e-12);
    // After 20 of its 21 updates the particle is still drawn, now wholly in the last colour.
    for (int i = 0; i < 10; ++i)
        ps.update();
    ps.draw(sys, c);
    EXPECT_EQ(c.particles.back().color, (Color{0, 0, 255}));
}

TEST(ParticleSystemTest, ClearAndFree) {
    FixedClock clock;
    Random r(clock, 5);
    ParticleSystem ps(r);
    const auto type = ps.createType(spark());
    const auto sys = ps.createSystem();
    const auto em = ps.createEmitter(sys);
    ps.burst(em, type, 5);
    ps.clear(sys);
    EXPECT_EQ(ps.liveCount(sys), 0u);
    // Clearing drops the particles but leaves the handles usable, so this burst gives the release
    // live particles to remove.
    ps.burst(em, type, 5);
    // A second effect stays whole while the first is released.
    const auto type2 = ps.createType(spark());
    const auto sys2 = ps.createSystem();
    const auto em2 = ps.createEmitter(sys2);
    ps.burst(em2, type2, 3);
    ps.release(type, sys, em);
    EXPECT_EQ(ps.systemCount(), 1u);
    EXPECT_EQ(ps.emitterCount(), 1u);
    EXPECT_EQ(ps.typeCount(), 1u);
    EXPECT_EQ(ps.liveCount(sys2), 3u);
    // Released handles must throw, not reach the second effect.
    EXPECT_THROW(ps.burst(em, type, 1), std::out_of_range);
}

} // namespace
} // namespace six
