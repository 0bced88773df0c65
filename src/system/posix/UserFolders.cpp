// The user's folders on a POSIX desktop, as the XDG base directories name them: a variable
// that holds an absolute path, else the usual place in the home folder.
#include "system/UserFolders.h"

#include <cstdlib>

namespace six::sys {

namespace fs = std::filesystem;

namespace {

// $variable/sixsquares when that is absolute (a relative one would follow the current folder),
// else $HOME/inHome/sixsquares.
std::optional<fs::path> gameFolder(const char* variable, const fs::path& inHome, std::string& why) {
    if (const char* v = std::getenv(variable); v && fs::path(v).is_absolute())
        return fs::path(v) / "sixsquares";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / inHome / "sixsquares";
    why = std::string("neither HOME nor an absolute ") + variable + " is set";
    return std::nullopt;
}

} // namespace

std::optional<fs::path> userDataFolder(std::string& why) {
    return gameFolder("XDG_DATA_HOME", fs::path(".local") / "share", why);
}

std::optional<fs::path> userCacheFolder(std::string& why) {
    return gameFolder("XDG_CACHE_HOME", ".cache", why);
}

} // namespace six::sys
