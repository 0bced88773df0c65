// The drawing order kept from frame to frame: through entities made, destroyed and moved in
// depth, every draw matches a full sort by depth (larger first, ties in creation order), and the
// spark systems fall in between at their depths.
#include "runtime/DrawList.h"
#include "runtime/World.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace six {
namespace {

struct DrawOrderTest : ::testing::Test {
    DrawOrderTest()
        : images({ImageInfo{"box", {"box.svg"}, 20, 20, {10, 10}, Shape::Type::Rect, 0, 20, 20}}),
          random(clock, 3), sparks(clock, 4), world(images, clock, random, audio, sparks) {}

    Entity& make(double depth) {
        auto& e = world.create<Entity>(0, 0, KindId{0});
        e.image = 0;
        e.depth = depth;
        return e;
    }
    // The serials the draw list shows, in its order.
    std::vector<std::uint64_t> drawn() {
        DrawList list;
        world.draw(list);
        std::vector<std::uint64_t> out;
        for (const ImageDraw& d : list.images)
            out.push_back(d.source);
        return out;
    }
    // What a full sort of the living entities gives.
    std::vector<std::uint64_t> sorted() {
        std::vector<const Entity*> all;
        world.eachEntity([&](const Entity& e) { all.push_back(&e); });
        std::stable_sort(all.begin(), all.end(),
                         [](const Entity* a, const Entity* b) { return a->depth > b->depth; });
        std::vector<std::uint64_t> out;
        for (const Entity* e : all)
            out.push_back(e->serial());
        return out;
    }

    ImageManifest images;
    FixedClock clock;
    Random random;
    Random sparks;
    NullAudio audio;
    World world;
};

TEST_F(DrawOrderTest, MatchesAFullSortThroughComingsGoingsAndDepthChanges) {
    Random dice(clock, 11);
    std::vector<Entity*> alive;
    for (int frame = 0; frame < 400; ++frame) {
        SCOPED_TRACE(frame);
        // Bursts of new entities (many at once now and then, like house chips), mostly in front.
        const int made = frame % 50 == 0 ? 40 : static_cast<int>(dice.integer(0, 3));
        for (int i = 0; i < made; ++i) {
            const double depth = dice.integer(0, 4) == 0 ? static_cast<double>(dice.integer(-5, 30))
                                                         : -static_cast<double>(frame);
            alive.push_back(&make(depth));
        }
        for (int i = 0; i < 3 && !alive.empty(); ++i) {
            const auto at =
                static_cast<size_t>(dice.integer(0, static_cast<int>(alive.size()) - 1));
            switch (dice.integer(0, 3)) {
            case 0:
                world.destroy(*alive[at]);
                alive.erase(alive.begin() + static_cast<long>(at));
                break;
            case 1:
                alive[at]->depth = static_cast<double>(dice.integer(-10, 10));
                break;
            default:
                break;
            }
        }
        world.step(); // the destroyed ones leave the world here
        ASSERT_EQ(drawn(), sorted());
    }
}

TEST_F(DrawOrderTest, ARestartDrawsOnlyTheNewTable) {
    make(1);
    make(2);
    drawn();
    world.clear();
    const auto& a = make(5);
    const auto& b = make(5);
    EXPECT_EQ(drawn(), (std::vector<std::uint64_t>{a.serial(), b.serial()}));
}

TEST_F(DrawOrderTest, SparkSystemsComeAfterEntitiesOfTheirDepthAndBeforeShallowerOnes) {
    ParticleSystem& ps = world.particles();
    ParticleTypeParams type;
    type.shape = 0;
    type.life = {100, 100};
    const ParticleTypeId t = ps.createType(type);
    const ParticleSystemId deep = ps.createSystem(10);
    const ParticleSystemId level = ps.createSystem(5);
    for (ParticleSystemId s : {deep, level})
        ps.burst(ps.createEmitter(s), t, 1);
    make(5);
    make(0);
    DrawList list;
    world.draw(list);
    using T = DrawList::Item::Type;
    std::vector<T> types;
    for (const auto& item : list.items)
        types.push_back(item.type);
    // deep system (10), the entity at 5, the system at 5, the entity at 0
    EXPECT_EQ(types, (std::vector<T>{T::Particles, T::Image, T::Particles, T::Image}));
    // Moving the deep system in front of everything moves it to the end.
    ps.setDepth(deep, -1);
    list.clear();
    world.draw(list);
    EXPECT_EQ(list.items.back().type, T::Particles);
    EXPECT_EQ(list.items[0].type, T::Image);
}

} // namespace
} // namespace six
