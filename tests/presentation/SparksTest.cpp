// The two spark effects: the stream that follows quay and the puffs that trail the bowl, their
// lifetimes, successors, the Enter key, and what a removal or a table restart leaves behind.
#include "presentation/hieuung.h"
#include "presentation/nap_hieuung.h"
#include "runtime/DrawList.h"
#include "support/TableFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace six {
namespace {

struct SparksTest : ::testing::Test {
    SparksTest() { rig.start(); }
    // The game's frames: logic, then exactly one draw.
    void frame(int n = 1) { rig.run(n); }
    ParticleSystem& sparks() { return rig.world().particles(); }
    std::vector<Hieuung*> streams() {
        std::vector<Hieuung*> out;
        rig.world().each(Kind::hieuung,
                         [&](Entity& e) { out.push_back(&static_cast<Hieuung&>(e)); });
        return out;
    }
    bool systemExists(ParticleSystemId id) {
        const auto ids = sparks().systemIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // Particles of a system born at the given age.
    int bornAtAge(ParticleSystemId id, int age) {
        const auto& ps = sparks().particles(id);
        return static_cast<int>(
            std::count_if(ps.begin(), ps.end(), [&](const Particle& p) { return p.age == age; }));
    }
    // Sparks of a stream born in this frame's draw.
    int newSparks(const Hieuung& h) { return bornAtAge(h.Sname, 0); }

    test::TableRig rig;
};

TEST_F(SparksTest, StreamBurstsWhereQuayStoodAFrameEarlierAtQuaysDepth) {
    const Entity& quay = rig.table().the(Kind::quay);
    frame();
    for (int i = 0; i < 40; ++i) {
        const Vec2 before = quay.pos();
        frame();
        const Hieuung& h = *streams().at(0);
        const auto& ps = sparks().particles(h.Sname);
        int born = 0;
        for (const Particle& p : ps)
            if (p.age == 0) {
                ++born;
                EXPECT_EQ(p.pos.x, before.x);
                EXPECT_EQ(p.pos.y, before.y);
            }
        EXPECT_EQ(born, Hieuung::kBurst);
        EXPECT_EQ(sparks().depth(h.Sname), quay.depth);
    }
}

TEST_F(SparksTest, EnterPausesTheCurrentStreamOnlyAndItsSuccessorEmitsAgain) {
    frame(20);
    Hieuung* first = streams().at(0);
    rig.world().queueKeyRelease(Key::Enter);
    frame();
    EXPECT_EQ(first->congtac, 1);
    EXPECT_EQ(newSparks(*first), 0);
    frame(168); // frame 189: still alone and quiet
    ASSERT_EQ(streams().size(), 1u);
    EXPECT_EQ(newSparks(*first), 0);
    frame(); // frame 190: the successor appears
    ASSERT_EQ(streams().size(), 2u);
    Hieuung* second = streams().at(1);
    EXPECT_EQ(second->congtac, 0);
    EXPECT_EQ(newSparks(*second), Hieuung::kBurst);
    EXPECT_EQ(newSparks(*first), 0);
}

TEST_F(SparksTest, EnterDuringTheOverlapFlipsBothAndARemovalTakesOnlyItsOwnSparks) {
    frame(195);
    auto both = streams();
    ASSERT_EQ(both.size(), 2u);
    Hieuung* first = both[0];
    Hieuung* second = both[1];
    EXPECT_EQ(sparks().liveCount(second->Sname), 6u * Hieuung::kBurst); // frames 190 to 195
    EXPECT_GT(sparks().liveCount(first->Sname), 40u * Hieuung::kBurst);
    rig.world().queueKeyRelease(Key::Enter);
    frame();
    EXPECT_EQ(first->congtac, 1);
    EXPECT_EQ(second->congtac, 1);
    EXPECT_EQ(newSparks(*first), 0);
    EXPECT_EQ(newSparks(*second), 0);
    rig.world().queueKeyRelease(Key::Enter);
    frame(); // frame 197: both stream again
    EXPECT_EQ(newSparks(*first), Hieuung::kBurst);
    EXPECT_EQ(newSparks(*second), Hieuung::kBurst);

    frame(2); // frame 199
    const ParticleSystemId gone = first->Sname;
    const size_t secondBefore = sparks().liveCount(second->Sname);
    frame(); // frame 200: the first leaves, its sparks with it
    EXPECT_FALSE(systemExists(gone));
    ASSERT_EQ(streams().size(), 1u);
    EXPECT_EQ(streams()[0], second);
    // The second keeps every spark it had, and bursts anew in this frame's draw.
    EXPECT_EQ(sparks().liveCount(second->Sname), secondBefore + Hieuung::kBurst);
}

TEST_F(SparksTest, ExactlyOnePuffEffectExistsAndEachBurstsFifteenTimesFive) {
    std::map<std::uint64_t, std::vector<int>> bursts; // by instance: the sizes of its puffs
    std::uint64_t lastSerial = 0;
    ParticleSystemId lastSystem = -1;
    std::vector<int> handovers;
    for (int f = 1; f <= 460; ++f) {
        frame();
        ASSERT_EQ(rig.world().count(Kind::nap_hieuung), 1u) << "frame " << f;
        auto& nap = rig.table().the<NapHieuung>(Kind::nap_hieuung);
        EXPECT_EQ(sparks().depth(nap.Sname2), NapHieuung::kDepth);
        if (nap.serial() != lastSerial) {
            // The predecessor's puffs vanished together with it.
            if (lastSystem >= 0 && lastSystem != nap.Sname2) {
                EXPECT_FALSE(systemExists(lastSystem));
            }
            if (lastSerial != 0)
                handovers.push_back(f);
            lastSerial = nap.serial();
            lastSystem = nap.Sname2;
        }
        // Born in this frame's timer phase, aged once by the frame's particle update.
        const int born = bornAtAge(nap.Sname2, 1);
        if (born > 0)
            bursts[nap.serial()].push_back(born);
    }
    EXPECT_EQ(handovers, (std::vector<int>{150, 300, 450}));
    ASSERT_GE(bursts.size(), 3u);
    int whole = 0;
    for (auto it = bursts.begin(); it != bursts.end(); ++it) {
        if (std::next(it) == bursts.end())
            break; // the last one is still alive
        EXPECT_EQ(it->second, std::vector<int>(15, NapHieuung::kBurst));
        ++whole;
    }
    EXPECT_GE(whole, 3);
}

TEST_F(SparksTest, BowlPuffsTrailTheBowlByTenFrames) {
    Entity& bowl = rig.table().the(Kind::diabay);
    // Far from the plate and from home, so the bowl's own rules leave it where it is put.
    auto bowlAt = [](int f) { return Vec2{20.0 + 8 * f, 800}; };
    std::vector<Vec2> path;
    int checked = 0;
    for (int f = 1; f <= 60; ++f) {
        path.push_back(bowlAt(f));
        bowl.setPos(path.back());
        frame();
        const auto& nap = rig.table().the<NapHieuung>(Kind::nap_hieuung);
        for (const Particle& p : sparks().particles(nap.Sname2)) {
            if (p.age != 1 || f <= 10)
                continue;
            // One frame of motion from where the bowl stood at the last puff, 10 frames ago.
            const Vec2 tenAgo = path[static_cast<size_t>(f - 11)];
            EXPECT_LE(std::sqrt(squaredDistance(p.pos, tenAgo)), 8.71 + 1 + 1e-9);
            EXPECT_GT(std::sqrt(squaredDistance(p.pos, bowl.pos())), 60);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 5 * NapHieuung::kBurst);
}

TEST_F(SparksTest, RestartLeavesFreshEffectsOnlyAndNothingLeaks) {
    frame(195); // two streams, and the second puff effect
    ASSERT_EQ(streams().size(), 2u);
    rig.world().requestRestart();
    frame();
    auto expectOwnedOnly = [&] {
        const size_t owners =
            rig.world().count(Kind::hieuung) + rig.world().count(Kind::nap_hieuung);
        EXPECT_EQ(sparks().systemCount(), owners);
        EXPECT_EQ(sparks().typeCount(), owners);
        EXPECT_EQ(sparks().emitterCount(), owners);
    };
    ASSERT_EQ(streams().size(), 1u);
    EXPECT_EQ(rig.world().count(Kind::nap_hieuung), 1u);
    EXPECT_EQ(streams()[0]->congtac, 0);
    expectOwnedOnly();
    EXPECT_EQ(sparks().liveCount(streams()[0]->Sname), static_cast<size_t>(Hieuung::kBurst));
    for (int f = 0; f < 1000; ++f) {
        frame();
        ASSERT_NO_FATAL_FAILURE(expectOwnedOnly());
    }
}

} // namespace
} // namespace six
