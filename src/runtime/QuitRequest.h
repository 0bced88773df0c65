// A request from outside the game to end it (SIGINT or SIGTERM), set from a signal handler and
// seen by every loop that runs frames: the window's turns, a headless replay, a script being read.
#pragma once

#include <csignal>

namespace six {

inline volatile std::sig_atomic_t quitRequestFlag = 0;

inline bool quitRequested() {
    return quitRequestFlag != 0;
}

} // namespace six
