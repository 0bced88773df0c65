// The lock in the page: the browser has no file locks, and one tab at a time holds the save by
// the page's own lock, so taking one always succeeds.
#include "system/Files.h"

namespace six::sys {

LockResult File::lockExclusively(std::error_code& ec) {
    ec.clear();
    return isOpen() ? LockResult::Taken : LockResult::Failed;
}

bool locksKeepOthersOut() {
    return false;
}

} // namespace six::sys
