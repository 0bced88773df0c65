/* Windows has no fork: the one test that forks is left out of the Windows build's runs
   (cmake/Windows.cmake), and this header only lets its file build. */
#pragma once

#include <errno.h>
#include <signal.h>
#include <sys/types.h>

#define SIGKILL 9
static inline pid_t fork(void) {
    errno = ENOSYS;
    return -1;
}
static inline pid_t waitpid(pid_t, int*, int) {
    errno = ENOSYS;
    return -1;
}
static inline int kill(pid_t, int) {
    errno = ENOSYS;
    return -1;
}
static inline int pipe(int* fds) {
    fds[0] = fds[1] = -1;
    errno = ENOSYS;
    return -1;
}
static inline int pause(void) {
    errno = ENOSYS;
    return -1;
}
