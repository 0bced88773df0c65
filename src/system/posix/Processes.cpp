// Processes on a POSIX system: a process is gone when kill(pid, 0) finds no such process.
#include "system/Files.h"

#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace six::sys {

long processId() {
    return static_cast<long>(::getpid());
}

bool processIsGone(long pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool findsGoneProcesses() {
    return true;
}

} // namespace six::sys
