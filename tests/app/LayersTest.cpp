// The folders of src/ depend on each other one way, as the table below allows, and only the
// platform and the app include SDL: every include of every source file is checked.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace six {
namespace {

// Which folders each folder may include, besides itself. The one two-way pair is the turn cycle
// and the chips: the button reads the squares, the chips read the button and the bowl.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"system", {}},
    {"runtime", {}},
    {"sound", {}},
    {"common", {"runtime"}},
    {"outcome", {"common", "runtime"}},
    {"core", {"common", "outcome", "betting", "runtime", "sound"}},
    {"betting", {"common", "core", "runtime", "sound"}},
    {"presentation", {"common", "core", "betting", "runtime", "sound"}},
    {"table", {"common", "outcome", "core", "betting", "presentation", "runtime", "sound"}},
    {"platform", {"runtime", "sound", "system"}},
    {"app", {"table", "platform", "common", "runtime", "sound", "system"}},
};
const std::set<std::string> kSdlFolders = {"platform", "app"};

struct Include {
    std::string file;
    int line;
    std::string target; // the folder of a quoted "folder/..." include, or "SDL"
};

// Every quoted include naming a folder of src/, and every SDL include, of the files in a folder.
std::vector<Include> includesOf(const std::filesystem::path& folder) {
    const std::regex quoted(R"(^\s*#\s*include\s*"([A-Za-z_]+)/)");
    const std::regex sdl(R"(^\s*#\s*include\s*[<"]\s*SDL)", std::regex::icase);
    std::vector<Include> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            std::smatch m;
            if (std::regex_search(line, m, quoted))
                out.push_back({entry.path().string(), n, m[1]});
            else if (std::regex_search(line, sdl))
                out.push_back({entry.path().string(), n, "SDL"});
        }
    }
    return out;
}

TEST(LayersTest, EveryFolderIncludesOnlyWhatItsRowAllows) {
    const auto src = std::filesystem::path(SIX_SOURCE_DIR) / "src";
    std::set<std::string> seen;
    size_t includes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(src)) {
        if (!entry.is_directory())
            continue;
        const std::string folder = entry.path().filename().string();
        seen.insert(folder);
        const auto row = kAllowed.find(folder);
        ASSERT_NE(row, kAllowed.end()) << "src/" << folder << " has no row in the table";
        for (const Include& inc : includesOf(entry.path())) {
            ++includes;
            if (inc.target == "SDL") {
                EXPECT_TRUE(kSdlFolders.count(folder))
                    << inc.file << ":" << inc.line << ": SDL outside the platform and the app";
            } else if (inc.target != folder) {
                EXPECT_TRUE(std::filesystem::is_directory(src / inc.target))
                    << inc.file << ":" << inc.line << ": no folder " << inc.target;
                EXPECT_TRUE(row->second.count(inc.target))
                    << inc.file << ":" << inc.line << ": " << folder << " may not include "
                    << inc.target;
            }
        }
    }
    for (const auto& [folder, allowed] : kAllowed)
        EXPECT_TRUE(seen.count(folder)) << "no folder src/" << folder;
    EXPECT_GT(includes, 100u);
}

// The table itself runs one way but for the one pair it names.
TEST(LayersTest, OnlyTheTurnCycleAndTheChipsAllowEachOther) {
    std::set<std::pair<std::string, std::string>> twoWay;
    for (const auto& [from, tos] : kAllowed)
        for (const std::string& to : tos)
            if (kAllowed.at(to).count(from) && from < to)
                twoWay.insert({from, to});
    EXPECT_EQ(twoWay, (std::set<std::pair<std::string, std::string>>{{"betting", "core"}}));
}

} // namespace
} // namespace six
