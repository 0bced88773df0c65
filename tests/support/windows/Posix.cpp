// setenv, unsetenv and getppid on Windows, for the tests.
#include "support/windows/Posix.h"

#include <cstdlib>
#include <windows.h>
// (after windows.h, whose types it takes)
#include <tlhelp32.h>

extern "C" int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name))
        return 0;
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

extern "C" int unsetenv(const char* name) {
    return _putenv_s(name, "") == 0 ? 0 : -1; // an empty value removes it
}

extern "C" int getppid(void) {
    const DWORD self = GetCurrentProcessId();
    const HANDLE all = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 e{};
    e.dwSize = sizeof e;
    int parent = 0;
    for (BOOL more = Process32First(all, &e); more; more = Process32Next(all, &e))
        if (e.th32ProcessID == self)
            parent = static_cast<int>(e.th32ParentProcessID);
    CloseHandle(all);
    return parent;
}
