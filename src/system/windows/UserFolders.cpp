// The user's folders on Windows: %APPDATA%\sixsquares for the save (it roams with the player's
// profile) and %LOCALAPPDATA%\sixsquares for what can be made again. The variable is taken when
// it holds an absolute path, else the folder the system knows by its id.
#include "system/UserFolders.h"

#include <cstdlib>
#include <shlobj.h>
#include <windows.h>

namespace six::sys {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> gameFolder(const wchar_t* variable, REFKNOWNFOLDERID id, std::string& why) {
    if (const wchar_t* v = _wgetenv(variable); v && fs::path(v).is_absolute())
        return fs::path(v) / L"sixsquares";
    PWSTR known = nullptr;
    const HRESULT hr = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &known);
    std::optional<fs::path> folder;
    if (SUCCEEDED(hr) && known)
        folder = fs::path(known) / L"sixsquares";
    CoTaskMemFree(known);
    if (!folder)
        why = "the system names no folder for application data";
    return folder;
}

} // namespace

std::optional<fs::path> userDataFolder(std::string& why) {
    return gameFolder(L"APPDATA", FOLDERID_RoamingAppData, why);
}

std::optional<fs::path> userCacheFolder(std::string& why) {
    return gameFolder(L"LOCALAPPDATA", FOLDERID_LocalAppData, why);
}

} // namespace six::sys
