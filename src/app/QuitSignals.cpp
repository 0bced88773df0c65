// The quit signals' handler on POSIX systems.
#include "app/QuitSignals.h"

#include "runtime/QuitRequest.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace six {

namespace {

volatile std::sig_atomic_t groupToEnd = 0;

extern "C" void onQuitSignal(int) {
    quitRequestFlag = 1;
    if (const pid_t group = groupToEnd; group > 0)
        ::kill(-group, SIGKILL);
}

} // namespace

// Not restarted: a read of a script from a pipe or a terminal returns, and the run ends. A signal
// the game was started ignoring (a shell's background job ignores SIGINT) stays ignored.
void catchQuitSignals() {
    struct sigaction quit {};
    quit.sa_handler = onQuitSignal;
    sigemptyset(&quit.sa_mask);
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &quit, nullptr);
    }
}

namespace {

// While group is more than 0, a quit signal also ends that process group (a message box's).
void endGroupOnQuit(pid_t group) {
    groupToEnd = group;
    if (group > 0 && quitRequested())
        ::kill(-group, SIGKILL);
}

} // namespace

void showEndedByQuit(void (*show)(std::string), const std::string& text) {
    std::fflush(nullptr);
    const pid_t box = ::fork();
    if (box < 0) {
        show(text);
        return;
    }
    if (box == 0) {
        ::setpgid(0, 0);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        show(text);
        ::_exit(0);
    }
    ::setpgid(box, box); // whichever of the two runs first makes the group
    endGroupOnQuit(box);
    int status = 0;
    while (::waitpid(box, &status, 0) < 0 && errno == EINTR) {
    }
    endGroupOnQuit(0);
}

} // namespace six
