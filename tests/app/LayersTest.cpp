// The folders of src/ depend on each other one way, as the table below allows and as their CMake
// links declare; only the platform and the app include SDL, and only the page's own files include
// emscripten's headers. Every include of every source file is checked.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace six {
namespace {

namespace fs = std::filesystem;
using Folders = std::set<std::string>;

// Which folders each folder may include, besides itself.
const std::map<std::string, Folders> kAllowed = {
    {"system", {}},
    {"runtime", {"system"}},
    {"sound", {}},
    {"common", {"runtime", "system"}},
    {"outcome", {"common", "runtime"}},
    {"turn", {"common", "outcome", "runtime", "sound"}},
    {"presentation", {"common", "turn", "runtime", "sound"}},
    {"table", {"common", "outcome", "turn", "presentation", "runtime", "sound"}},
    {"platform", {"runtime", "sound", "system"}},
    {"app", {"table", "platform", "common", "presentation", "runtime", "sound", "system"}},
};
const Folders kSdlFolders = {"platform", "app"};

fs::path srcDir() {
    return fs::path(SIX_SOURCE_DIR) / "src";
}

// The folders of src/.
Folders folders() {
    Folders out;
    for (const auto& entry : fs::directory_iterator(srcDir()))
        if (entry.is_directory())
            out.insert(entry.path().filename().string());
    return out;
}

// Every folder a folder reaches through the arrows of a graph, itself only through a cycle.
Folders reach(const std::map<std::string, Folders>& graph, const std::string& from) {
    Folders seen;
    std::vector<std::string> open(graph.at(from).begin(), graph.at(from).end());
    while (!open.empty()) {
        const std::string f = open.back();
        open.pop_back();
        if (!seen.insert(f).second)
            continue;
        if (const auto it = graph.find(f); it != graph.end())
            open.insert(open.end(), it->second.begin(), it->second.end());
    }
    return seen;
}

struct Include {
    std::string file;
    int line;
    std::string target; // the folder of a quoted "folder/..." include, "SDL" or "emscripten"
};

// Every quoted include naming a folder of src/, and every SDL and emscripten include, of the files
// in a folder and its subfolders (whose includes are spelled from src/ too).
std::vector<Include> includesOf(const fs::path& folder) {
    const std::regex quoted(R"(^\s*#\s*include\s*"([A-Za-z_]+)/)");
    const std::regex sdl(R"(^\s*#\s*include\s*[<"]\s*SDL)", std::regex::icase);
    const std::regex emscripten(R"(^\s*#\s*include\s*[<"]\s*emscripten(\.h|/))");
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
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
            else if (std::regex_search(line, emscripten))
                out.push_back({entry.path().string(), n, "emscripten"});
        }
    }
    return out;
}

// A page file: in the platform or the app, with "Page" or "Browser" in its name.
bool isPageFile(const fs::path& file) {
    const std::string rel = fs::relative(file, srcDir()).generic_string();
    const std::string name = file.filename().string();
    const bool pageFolder = rel.rfind("platform/", 0) == 0 || rel.rfind("app/", 0) == 0;
    return pageFolder &&
           (name.find("Page") != std::string::npos || name.find("Browser") != std::string::npos);
}

TEST(LayersTest, EveryFolderIncludesOnlyWhatItsRowAllows) {
    const auto& table = kAllowed;
    size_t includes = 0, pageIncludes = 0;
    for (const std::string& folder : folders()) {
        const auto row = table.find(folder);
        ASSERT_NE(row, table.end()) << "src/" << folder << " has no row in the table";
        for (const Include& inc : includesOf(srcDir() / folder)) {
            ++includes;
            if (inc.target == "SDL") {
                EXPECT_TRUE(kSdlFolders.count(folder))
                    << inc.file << ":" << inc.line << ": SDL outside the platform and the app";
            } else if (inc.target == "emscripten") {
                pageIncludes += isPageFile(inc.file);
                EXPECT_TRUE(isPageFile(inc.file))
                    << inc.file << ":" << inc.line << ": emscripten outside the page's own files";
            } else if (inc.target != folder) {
                EXPECT_TRUE(fs::is_directory(srcDir() / inc.target))
                    << inc.file << ":" << inc.line << ": no folder " << inc.target;
                EXPECT_TRUE(row->second.count(inc.target))
                    << inc.file << ":" << inc.line << ": " << folder << " may not include "
                    << inc.target;
            }
        }
    }
    for (const auto& [folder, allowed] : table)
        EXPECT_TRUE(fs::is_directory(srcDir() / folder)) << "no folder src/" << folder;
    EXPECT_GT(includes, 100u);
    EXPECT_GT(pageIncludes, 0u) << "the page's own files were not found including emscripten";
}

// The folders each folder's CMake files link: every target named in a target_link_libraries of
// src/<folder>/**/CMakeLists.txt that another folder's CMake files make.
std::map<std::string, Folders> cmakeLinks() {
    const std::regex made(R"(\badd_(?:library|executable)\s*\(\s*([A-Za-z0-9_]+))");
    const std::regex links(R"(\btarget_link_libraries\s*\(([^)]*)\))");
    std::map<std::string, std::string> owner; // target -> folder
    std::map<std::string, std::vector<std::string>> linked;
    for (const std::string& folder : folders()) {
        for (const auto& entry : fs::recursive_directory_iterator(srcDir() / folder)) {
            if (entry.path().filename() != "CMakeLists.txt")
                continue;
            std::ifstream in(entry.path());
            std::string text;
            for (std::string line; std::getline(in, line);)
                text += line.substr(0, line.find('#')) + '\n';
            for (std::sregex_iterator m(text.begin(), text.end(), made), end; m != end; ++m)
                owner[(*m)[1]] = folder;
            for (std::sregex_iterator m(text.begin(), text.end(), links), end; m != end; ++m) {
                std::istringstream words((*m)[1].str());
                std::string target, word;
                words >> target; // the linking target; the rest are what it links
                while (words >> word)
                    linked[folder].push_back(word);
            }
        }
    }
    std::map<std::string, Folders> out;
    for (const std::string& folder : folders())
        out[folder];
    for (const auto& [folder, words] : linked)
        for (const std::string& w : words)
            if (const auto it = owner.find(w); it != owner.end() && it->second != folder)
                out[folder].insert(it->second);
    return out;
}

// A row allows what the folder links, and the links bring whatever the row allows.
TEST(LayersTest, TheTableMatchesEveryFoldersCMakeLinks) {
    const auto& table = kAllowed;
    const auto linked = cmakeLinks();
    EXPECT_TRUE(linked.at("table").count("turn")) << "the CMake files were not read";
    for (const auto& [folder, direct] : linked) {
        const auto row = table.find(folder);
        ASSERT_NE(row, table.end()) << "src/" << folder << " has no row in the table";
        for (const std::string& to : direct)
            EXPECT_TRUE(row->second.count(to))
                << "src/" << folder << " links " << to << ", which its row does not allow";
        const Folders brought = reach(linked, folder);
        for (const std::string& to : row->second)
            EXPECT_TRUE(brought.count(to))
                << "src/" << folder << " may include " << to << ", which its links do not bring";
    }
}

// The table runs one way: no folder reaches itself through the rows, so no two-way pair either.
TEST(LayersTest, TheTableHasNoCycle) {
    for (const auto& [folder, allowed] : kAllowed)
        EXPECT_FALSE(reach(kAllowed, folder).count(folder)) << folder << " is on a cycle";
}

} // namespace
} // namespace six
