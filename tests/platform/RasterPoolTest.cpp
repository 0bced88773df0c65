// Rasters without workers (the page's without its raster workers): the pool's jobs wait until
// the caller takes them, one made a call, and a drain makes each one just before handing it
// over, so one raster is held at most.
#include "platform/raster/RasterPool.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace six {
namespace {

std::vector<char> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(RasterPoolTest, WithoutWorkersEachTakeMakesOneJobAndADrainMakesEachJustBeforeHandingIt) {
    const std::vector<char> square =
        bytesOf("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'>"
                "<rect width='4' height='4' fill='#c00'/></svg>");
    const std::vector<char> broken = bytesOf("not an image");
    const std::filesystem::path squarePath = "square.svg", brokenPath = "broken.png";
    const auto made = RasterPool::make(0);
    RasterPool& pool = *made;
    for (std::uint64_t tag = 1; tag <= 4; ++tag) {
        RasterPool::Job job;
        job.tag = tag;
        job.bytes = tag == 3 ? &broken : &square;
        job.path = tag == 3 ? &brokenPath : &squarePath;
        job.svg = tag != 3;
        job.width = job.height = static_cast<int>(8 * tag);
        pool.submit(job);
    }
    // Nothing is made until asked.
    EXPECT_EQ(pool.outstanding(), 4u);
    std::vector<RasterPool::Done> out;
    EXPECT_EQ(pool.takeDone(out), 1u);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].tag, 1u);
    ASSERT_TRUE(out[0].surface);
    EXPECT_EQ(out[0].surface->w, 8);
    EXPECT_EQ(pool.outstanding(), 3u);

    std::vector<std::uint64_t> tags;
    std::vector<size_t> leftAtEach;
    pool.drain([&](RasterPool::Done& d) {
        tags.push_back(d.tag);
        leftAtEach.push_back(pool.outstanding());
        if (d.tag == 3) {
            EXPECT_FALSE(d.surface);
            EXPECT_NE(d.error.find("broken.png"), std::string::npos) << d.error;
        } else {
            ASSERT_TRUE(d.surface);
            EXPECT_EQ(d.surface->w, static_cast<int>(8 * d.tag));
        }
    });
    EXPECT_EQ(tags, (std::vector<std::uint64_t>{2, 3, 4}));
    // Each was made as it was handed over: the later ones were still waiting.
    EXPECT_EQ(leftAtEach, (std::vector<size_t>{2, 1, 0}));
    EXPECT_EQ(pool.outstanding(), 0u);
}

} // namespace
} // namespace six
