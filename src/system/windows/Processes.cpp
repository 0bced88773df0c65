// Processes on Windows: a process is gone when no process of its id can be opened, or the one
// opened has ended.
#include "system/Files.h"

#include <windows.h>

namespace six::sys {

long processId() {
    return static_cast<long>(GetCurrentProcessId());
}

bool processIsGone(long pid) {
    if (pid <= 0)
        return false;
    const HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h)
        return GetLastError() == ERROR_INVALID_PARAMETER; // no process has this id
    DWORD code = 0;
    const bool ended = GetExitCodeProcess(h, &code) && code != STILL_ACTIVE;
    CloseHandle(h);
    return ended;
}

bool findsGoneProcesses() {
    return true;
}

} // namespace six::sys
