// SIGINT and SIGTERM in every state of the program: each sets the quit request (runtime/
// QuitRequest.h), which the window and a headless run end on after the turn or frame that is
// running, with the save file whole; and a message box shown in a process group of its own is
// closed with it, so no process is left behind.
#pragma once

#include <string>
#include <sys/types.h>

namespace six {

// Installed first thing in main: from then on a quit signal never ends the program by itself. A
// signal the program was started ignoring stays ignored.
void catchQuitSignals();

// Shows what show shows (a message box) in a way a quit request ends as well: on POSIX in a child
// process in a process group of its own (SDL's box may start processes of its own in it), which
// a quit signal ends whole, so the game ends with its code and leaves no box on the screen.
void showEndedByQuit(void (*show)(std::string), const std::string& text);

} // namespace six
