// The quit requests on Windows: a console's Ctrl+C, Ctrl+Break, close, log-off and shutdown,
// which SIGINT and SIGTERM are on POSIX.
#include "app/QuitSignals.h"
#include "runtime/QuitRequest.h"

#include <windows.h>

namespace six {

namespace {

// Runs on a thread of its own the system starts for each event.
BOOL WINAPI onConsoleEvent(DWORD event) {
    quitRequestFlag = 1;
    switch (event) {
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        // The system ends the program as soon as this returns: wait here instead, while the
        // game ends its turn or frame and saves; its exit ends this thread (the system allows a
        // few seconds).
        Sleep(INFINITE);
        return TRUE;
    default:
        return TRUE; // the game ends by itself after the turn or frame that is running
    }
}

} // namespace

void catchQuitSignals() {
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

// The box is the program's own window: a quit request's end of the program closes it.
void showEndedByQuit(void (*show)(std::string), const std::string& text) {
    show(text);
}

} // namespace six
