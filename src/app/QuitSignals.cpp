// The quit signals' handler.
#include "app/QuitSignals.h"

#include "runtime/QuitRequest.h"

#include <csignal>
#include <initializer_list>
#include <signal.h>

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

void endGroupOnQuit(pid_t group) {
    groupToEnd = group;
    if (group > 0 && quitRequested())
        ::kill(-group, SIGKILL);
}

} // namespace six
