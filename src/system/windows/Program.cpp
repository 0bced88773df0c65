// The program on Windows: its file's folder and the console it borrows.
#include "system/Program.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

namespace six::sys {

std::filesystem::path programFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0)
            return {};
        if (n < name.size()) {
            name.resize(n);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2); // a longer name than the buffer was cut short
    }
}

namespace {

// A stream whose handle leads nowhere: a windowed program started from a console has none.
bool leadsNowhere(DWORD which) {
    const HANDLE h = GetStdHandle(which);
    return h == nullptr || h == INVALID_HANDLE_VALUE;
}

} // namespace

void prepareStandardStreams() {
    const bool out = leadsNowhere(STD_OUTPUT_HANDLE);
    const bool err = leadsNowhere(STD_ERROR_HANDLE);
    // Streams redirected to a file or a pipe are kept as they are; only the missing ones are
    // led to the starter's console, when there is one (a double-click has none, and then they
    // stay nowhere, as a windowed program's do).
    if ((out || err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (out)
            (void)std::freopen("CONOUT$", "w", stdout);
        if (err)
            (void)std::freopen("CONOUT$", "w", stderr);
        SetConsoleOutputCP(CP_UTF8); // our texts are UTF-8
    }
    // A dump is the same bytes as on POSIX: no carriage return before each line end.
    (void)_setmode(_fileno(stdout), _O_BINARY);
    (void)_setmode(_fileno(stderr), _O_BINARY);
}

bool mayWriteIn(const std::filesystem::path&, std::error_code& ec) {
    ec.clear();
    return true;
}

} // namespace six::sys
