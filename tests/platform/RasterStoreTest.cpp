// The raster cache on disk: an entry is drawn only when it is whole and the one asked for, a
// bad one is made again and written anew, and a table started from the cache shows exactly what
// a table started by rasterizing shows.
#include "platform/raster/RasterStore.h"

#include "platform/draw/FontSet.h"
#include "platform/draw/Renderer.h"
#include "platform/raster/ImageCache.h"
#include "platform/raster/RasterPool.h"
#include "platform/sdl/SdlSession.h"
#include "support/TableFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace six {
namespace {

namespace fs = std::filesystem;

std::vector<char> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The entry with one bit of the byte at `at` turned over.
std::string flipped(std::string b, size_t at, char bit = 1) {
    b.at(at) = static_cast<char>(b.at(at) ^ bit);
    return b;
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The surface's pixels, row after row without padding, in ARGB8888.
std::vector<std::uint32_t> pixelsOf(SDL_Surface* s) {
    SurfacePtr argb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    std::vector<std::uint32_t> out(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(argb->w),
                    static_cast<const char*>(argb->pixels) + y * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    return out;
}

const std::string kArt = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                         "<rect width='20' height='10' fill='#c04020'/>"
                         "<circle cx='10' cy='5' r='4' fill='#2040c0' fill-opacity='0.5'/></svg>";

struct RasterStoreTest : ::testing::Test {
    SdlSession session{0};
    test::TempDir dir;
    std::optional<RasterStore> store = RasterStore::open(dir.path() / "rasters");
    std::vector<char> art = bytesOf(kArt);
    fs::path artPath = dir.path() / "art.svg";

    RasterPool::Job job(int w, int h) const {
        RasterPool::Job j;
        j.bytes = &art;
        j.path = &artPath;
        j.width = w;
        j.height = h;
        j.store = &*store;
        return j;
    }
    SurfacePtr made(int w, int h) const {
        RasterPool::Job j = job(w, h);
        j.store = nullptr;
        return std::move(RasterPool::rasterize(j).surface);
    }
};

TEST_F(RasterStoreTest, ARasterMadeOnceIsKeptAndLoadedWithTheSamePixels) {
    ASSERT_TRUE(store);
    EXPECT_EQ(store->load(art, 40, 20), nullptr); // nothing kept yet
    RasterPool::Done first = RasterPool::rasterize(job(40, 20));
    ASSERT_TRUE(first.surface) << first.error;
    ASSERT_TRUE(fs::exists(store->entryPath(art, 40, 20)));
    SurfacePtr loaded = store->load(art, 40, 20);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(pixelsOf(loaded.get()), pixelsOf(first.surface.get()));
    EXPECT_EQ(pixelsOf(loaded.get()), pixelsOf(made(40, 20).get()));
    // Another size, or the art changed by one byte, is another entry.
    EXPECT_EQ(store->load(art, 42, 21), nullptr);
    std::vector<char> changed = art;
    changed[changed.size() - 10] = '9';
    EXPECT_EQ(store->load(changed, 40, 20), nullptr);
    EXPECT_NE(store->entryPath(changed, 40, 20), store->entryPath(art, 40, 20));
    // Nothing but the entry is left in the folder: its temporary was put in its place.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(dir.path() / "rasters"), fs::directory_iterator()), 1);
}

TEST_F(RasterStoreTest, ARasterRoundedUpAPixelPastTheSizeAskedForIsKeptToo) {
    // 76 pixels of art asked for at 60 come out 61 wide.
    art = bytesOf("<svg xmlns='http://www.w3.org/2000/svg' width='76' height='30'>"
                  "<rect width='76' height='30' fill='#c04020'/></svg>");
    RasterPool::Done d = RasterPool::rasterize(job(60, 24));
    ASSERT_TRUE(d.surface) << d.error;
    ASSERT_EQ(d.surface->w, 61);
    SurfacePtr loaded = store->load(art, 60, 24);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(pixelsOf(loaded.get()), pixelsOf(d.surface.get()));
    // Two pixels past is no raster of this size.
    SurfacePtr wide(SDL_CreateRGBSurfaceWithFormat(0, 62, 24, 32, SDL_PIXELFORMAT_ABGR8888));
    EXPECT_FALSE(store->prepare(art, 60, 24, wide.get()));
}

TEST_F(RasterStoreTest, AKeptRasterIsDrawnInsteadOfMakingItAgain) {
    // A sound entry of other pixels under the art's name: the load path, not the rasterizer,
    // is what a job then gives.
    SurfacePtr other(SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ABGR8888));
    SDL_FillRect(other.get(), nullptr, 0xFF00FF00u);
    std::optional<RasterStore::Entry> e = store->prepare(art, 40, 20, other.get());
    ASSERT_TRUE(e);
    ASSERT_TRUE(store->write(*e));
    RasterPool::Done d = RasterPool::rasterize(job(40, 20));
    ASSERT_TRUE(d.surface);
    EXPECT_EQ(pixelsOf(d.surface.get()), pixelsOf(other.get()));
}

TEST_F(RasterStoreTest, ABadEntryIsNeverDrawnAndIsMadeAgain) {
    ASSERT_TRUE(RasterPool::rasterize(job(40, 20)).surface);
    const fs::path entry = store->entryPath(art, 40, 20);
    const std::string whole = readFile(entry);
    const std::vector<std::uint32_t> truth = pixelsOf(made(40, 20).get());
    const struct {
        const char* what;
        std::function<std::string(std::string)> spoil;
    } cases[] = {
        {"cut short", [](std::string b) { return b.substr(0, b.size() - 1); }},
        {"only its header", [](std::string b) { return b.substr(0, 48); }},
        {"half a header", [](std::string b) { return b.substr(0, 20); }},
        {"empty", [](std::string) { return std::string(); }},
        {"a byte too long", [](std::string b) { return b + 'x'; }},
        {"a pixel changed", [](std::string b) { return flipped(b, b.size() / 2); }},
        {"the last pixel changed", [](std::string b) { return flipped(b, b.size() - 1, 0x40); }},
        {"another version", [](std::string b) { return flipped(b, 4); }},
        {"another mark", [](std::string b) { return flipped(b, 0, 0x20); }},
        {"a smaller size in the header", [](std::string b) { return flipped(b, 16); }},
        {"another art's hash", [](std::string b) { return flipped(b, 32); }},
        {"another pixel hash", [](std::string b) { return flipped(b, 40); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(entry, c.spoil(whole));
        EXPECT_EQ(store->load(art, 40, 20), nullptr);
        // The job makes the raster again, and the entry is whole once more.
        RasterPool::Done d = RasterPool::rasterize(job(40, 20));
        ASSERT_TRUE(d.surface);
        EXPECT_EQ(pixelsOf(d.surface.get()), truth);
        EXPECT_EQ(readFile(entry), whole);
    }
}

TEST_F(RasterStoreTest, ALinkInTheEntrysPlaceIsNeverFollowed) {
    ASSERT_TRUE(RasterPool::rasterize(job(40, 20)).surface);
    const fs::path entry = store->entryPath(art, 40, 20);
    const std::string whole = readFile(entry);
    // A link in the entry's place is not followed, neither to read nor to write through.
    fs::remove(entry);
    writeFile(dir.path() / "elsewhere", whole);
    fs::create_symlink(dir.path() / "elsewhere", entry);
    EXPECT_EQ(store->load(art, 40, 20), nullptr);
    ASSERT_TRUE(RasterPool::rasterize(job(40, 20)).surface);
    EXPECT_FALSE(fs::is_symlink(entry));
    EXPECT_EQ(readFile(dir.path() / "elsewhere"), whole);
}

TEST_F(RasterStoreTest, NoStoreWhereItsFolderIsAFile) {
    writeFile(dir.path() / "file", "x");
    EXPECT_FALSE(RasterStore::open(dir.path() / "file"));
}

// The first frame of the real table drawn by a software renderer, its images rasterized (no
// store) or through a store folder.
std::vector<std::uint32_t> firstTable(const std::optional<fs::path>& storeFolder, int workers,
                                      int* made = nullptr) {
    test::TableRig rig;
    rig.start();
    rig.run(2);
    const double w = rig.layout.width, h = rig.layout.height;
    const int scale = 2;
    const int pw = static_cast<int>(w * scale), ph = static_cast<int>(h * scale);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
    const FontSet fonts = FontSet::load(test::assetsDir());
    auto cache = std::make_unique<ImageCache>(rig.images, test::assetsDir() / "images", workers);
    if (storeFolder)
        cache->keepIn(RasterStore::open(*storeFolder));
    cache->start(scale);
    Renderer renderer(sdl.get(), std::move(cache), rig.images, fonts, w, h, pw, ph);
    renderer.render(rig.lastFrame(), pw, ph);
    SDL_RenderFlush(sdl.get());
    if (made)
        *made = renderer.imageCache().rasterizations();
    return pixelsOf(surface.get());
}

TEST(RasterStoreTableTest, ATableStartedFromTheCacheShowsWhatARasterizedOneShows) {
    SdlSession session(0);
    test::TempDir cache;
    const fs::path folder = cache.path() / "rasters";
    for (int workers : {0, 4}) {
        SCOPED_TRACE(workers);
        fs::remove_all(folder);
        const std::vector<std::uint32_t> rasterized = firstTable(std::nullopt, workers);
        const std::vector<std::uint32_t> cold = firstTable(folder, workers);
        EXPECT_TRUE(cold == rasterized);
        const auto kept = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
        EXPECT_GT(kept, 10);
        const std::vector<std::uint32_t> warm = firstTable(folder, workers);
        EXPECT_TRUE(warm == rasterized);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), kept);
    }
}

TEST(RasterStoreTableTest, AFirstStartMakesFirstWhatAFreshTablesFirstFrameDraws) {
    SdlSession session(0);
    test::TempDir cache;
    const fs::path folder = cache.path() / "rasters";
    const fs::path imagesDir = test::assetsDir() / "images";
    const double scale = 2;
    {
        test::TableRig rig;
        rig.start();
        rig.run(1);
        const int pw = static_cast<int>(rig.layout.width * scale);
        const int ph = static_cast<int>(rig.layout.height * scale);
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888));
        RendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
        const FontSet fonts = FontSet::load(test::assetsDir());
        auto images = std::make_unique<ImageCache>(rig.images, imagesDir, 4);
        images->keepIn(RasterStore::open(folder));
        images->start(scale);
        Renderer renderer(sdl.get(), std::move(images), rig.images, fonts, rig.layout.width,
                          rig.layout.height, pw, ph);
        renderer.render(rig.lastFrame(), pw, ph);
        renderer.wantsPresent(pw, ph, 0); // its cache notes what the first frame drew
    }
    // The files whose rasters at the start's size the first frame drew.
    const std::optional<RasterStore> store = RasterStore::open(folder);
    ASSERT_TRUE(store);
    std::vector<std::string> noted = store->firstDrawn();
    std::sort(noted.begin(), noted.end());
    const ImageManifest manifest = ImageManifest::load(test::assetsDir());
    std::vector<std::string> drawn;
    for (ImageId id = 0; static_cast<size_t>(id) < manifest.size(); ++id) {
        const ImageInfo& info = manifest.info(id);
        for (const std::string& file : info.files) {
            const std::string text = readFile(imagesDir / file);
            const fs::path entry = store->entryPath(
                {text.begin(), text.end()}, static_cast<int>(std::lround(info.width * scale)),
                static_cast<int>(std::lround(info.height * scale)));
            if (std::binary_search(noted.begin(), noted.end(), entry.filename().string()))
                drawn.push_back(file);
        }
    }
    std::sort(drawn.begin(), drawn.end());
    std::vector<std::string> listed;
    std::istringstream list(readFile(imagesDir / "first-drawn.txt"));
    for (std::string line; std::getline(list, line);)
        listed.push_back(line);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(drawn.size(), noted.size());
    // Every file drawn is listed; the list has the others a fresh table may show first besides
    // (every die's face, the words in either language, either frame of a plate), each an image's
    // frame.
    EXPECT_TRUE(std::includes(listed.begin(), listed.end(), drawn.begin(), drawn.end()));
    std::vector<std::string> files;
    for (ImageId id = 0; static_cast<size_t>(id) < manifest.size(); ++id)
        files.insert(files.end(), manifest.info(id).files.begin(), manifest.info(id).files.end());
    std::sort(files.begin(), files.end());
    EXPECT_TRUE(std::includes(files.begin(), files.end(), listed.begin(), listed.end()));
}

} // namespace
} // namespace six
