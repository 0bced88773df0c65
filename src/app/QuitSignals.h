// SIGINT and SIGTERM in every state of the program: each sets the quit request (runtime/
// QuitRequest.h), which the window and a headless run end on after the turn or frame that is
// running, with the save file whole; and a message box shown in a process group of its own is
// closed with it, so no process is left behind.
#pragma once

#include <sys/types.h>

namespace six {

// Installed first thing in main: from then on a quit signal never ends the program by itself. A
// signal the program was started ignoring stays ignored.
void catchQuitSignals();

// While group is more than 0, a quit signal also ends that process group (a message box's).
void endGroupOnQuit(pid_t group);

} // namespace six
