// The exclusive lock on a POSIX system: flock, which the kernel lets go with the process.
#include "system/Files.h"

#include <cerrno>
#include <sys/file.h>

namespace six::sys {

LockResult File::lockExclusively(std::error_code& ec) {
    ec.clear();
    if (::flock(static_cast<int>(handle_), LOCK_EX | LOCK_NB) == 0)
        return LockResult::Taken;
    ec = std::error_code(errno, std::generic_category());
    return ec == std::errc::operation_would_block ? LockResult::HeldByAnother : LockResult::Failed;
}

bool locksKeepOthersOut() {
    return true;
}

} // namespace six::sys
