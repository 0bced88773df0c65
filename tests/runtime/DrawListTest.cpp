// The draw list keeps the order of what is drawn across its kinds of item.
#include "runtime/DrawList.h"

#include <gtest/gtest.h>

namespace six {
namespace {

TEST(DrawListTest, KeepsTheOrderOfImagesTextsAndSparks) {
    DrawList list;
    list.drawImage({1});
    list.drawText(Font::Large, "42$", {1, 2, 3}, 10, 20);
    list.drawParticles({ParticleDraw{}, ParticleDraw{}});
    list.drawParticles({});
    list.drawImage({2});
    ASSERT_EQ(list.items.size(), 4u);
    using T = DrawList::Item::Type;
    EXPECT_EQ(list.items[0].type, T::Image);
    EXPECT_EQ(list.items[1].type, T::Text);
    EXPECT_EQ(list.items[2].type, T::Particles);
    EXPECT_EQ(list.items[3].type, T::Image);
    EXPECT_EQ(list.images[list.items[3].index].image, 2);
    EXPECT_EQ(list.texts[list.items[1].index].text, "42$");
    EXPECT_EQ(list.particleRuns[list.items[2].index].count, 2u);
    list.clear();
    EXPECT_TRUE(list.items.empty());
    EXPECT_TRUE(list.particles.empty());
}

} // namespace
} // namespace six
