// Processes in the page: every page is one process to itself and cannot see another, so no
// writer can be found gone (a page that closes mid-write leaves its file in memory only).
#include "system/Files.h"

#include <unistd.h>

namespace six::sys {

long processId() {
    return static_cast<long>(::getpid());
}

bool processIsGone(long) {
    return false;
}

bool findsGoneProcesses() {
    return false;
}

} // namespace six::sys
