// Where the game looks for its assets: an installed game's share folder before a folder beside
// the program before the source tree; and a message naming every place when none holds them.
#include "app/AssetsDir.h"

#include "support/TableFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace six {
namespace {

namespace fs = std::filesystem;

void makeAssets(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "images.json") << "{}";
    std::ofstream(dir / "layout.json") << "{}";
}

TEST(AssetsDirTest, TheInstalledShareFolderComesFirstThenTheFolderBesideTheProgram) {
    test::TempDir prefix;
    const fs::path bin = prefix.path() / "bin";
    fs::create_directories(bin);
    const fs::path share = prefix.path() / "share" / "sixsquares";
    const fs::path beside = bin / "assets";

    const auto path = assetsSearchPath(bin);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0], share);
    EXPECT_EQ(path[1], beside);
    EXPECT_EQ(path[2], fs::path(SIX_ASSETS_DIR));

    // Nothing installed yet: the source tree the build came from.
    EXPECT_EQ(findAssetsDir(std::nullopt, bin), fs::path(SIX_ASSETS_DIR));
    makeAssets(beside);
    EXPECT_EQ(findAssetsDir(std::nullopt, bin), beside);
    makeAssets(share);
    EXPECT_EQ(findAssetsDir(std::nullopt, bin), share);
    // --assets has the last word, even over an installed folder.
    EXPECT_EQ(findAssetsDir(fs::path("/elsewhere"), bin), fs::path("/elsewhere"));
    // A folder with only one of the two files does not count.
    fs::remove(share / "layout.json");
    EXPECT_EQ(findAssetsDir(std::nullopt, bin), beside);
}

TEST(AssetsDirTest, WithoutAssetsAnywhereTheMessageNamesEveryPlaceAndTheOption) {
    test::TempDir root;
    const std::vector<fs::path> places = {root.path() / "share" / "sixsquares",
                                          root.path() / "bin" / "assets", root.path() / "src"};
    try {
        findAssetsDir(std::nullopt, places);
        FAIL() << "no assets, yet a folder was chosen";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        for (const auto& p : places)
            EXPECT_NE(message.find(p.string()), std::string::npos) << message;
        EXPECT_NE(message.find("--assets DIR"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

} // namespace
} // namespace six
