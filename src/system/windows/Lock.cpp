// The exclusive lock on Windows: LockFileEx, which the system lets go with the handle or the
// process. The locked byte lies far past the end of any file, so the lock keeps out other
// games and never the reads and writes of the file itself.
#include "system/Files.h"
#include "system/windows/Errors.h"

#include <windows.h>

namespace six::sys {

LockResult File::lockExclusively(std::error_code& ec) {
    ec.clear();
    OVERLAPPED at{};
    at.OffsetHigh = 0x7fffffff;
    if (LockFileEx(reinterpret_cast<HANDLE>(handle_),
                   LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return LockResult::Taken;
    const DWORD error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
        ec = std::make_error_code(std::errc::operation_would_block);
        return LockResult::HeldByAnother;
    }
    ec = errorOf(error);
    return LockResult::Failed;
}

bool locksKeepOthersOut() {
    return true;
}

} // namespace six::sys
