// The game and its runtime build without SDL: no file of theirs includes an SDL header.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace six {
namespace {

TEST(LayersTest, NoGameOrRuntimeFileIncludesSdl) {
    const std::regex sdlInclude(R"(^\s*#\s*include\s*[<"]\s*SDL)", std::regex::icase);
    int files = 0;
    for (const char* dir : {"runtime", "core", "outcome", "betting", "presentation", "sound"}) {
        const auto root = std::filesystem::path(SIX_SOURCE_DIR) / "src" / dir;
        ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            ++files;
            std::ifstream in(entry.path());
            int n = 0;
            for (std::string line; std::getline(in, line);) {
                ++n;
                EXPECT_FALSE(std::regex_search(line, sdlInclude))
                    << entry.path().string() << ":" << n << ": " << line;
            }
        }
    }
    EXPECT_GT(files, 0);
}

} // namespace
} // namespace six
