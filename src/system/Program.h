// What the program asks of its operating system beyond the save file: the folder of its own
// file, standard streams that behave alike everywhere, and the system's requests to quit.
#pragma once

#include <filesystem>

namespace six::sys {

// The folder of the running program's own file; empty when the system cannot tell.
std::filesystem::path programFolder();

// Makes the standard streams pass bytes as written (no line-end translation) and, for a program
// without a console of its own (the Windows game), leads the ones that go nowhere to the console
// of whoever started it, so --help, --version and dumps reach a terminal there too.
void prepareStandardStreams();

// From now on, the system's requests that the program end (SIGINT and SIGTERM; a console's
// Ctrl+C, Ctrl+Break, close, log-off and shutdown) call onQuit, from wherever the system delivers
// them, so it may only set a flag or post an event; the program then ends by itself. A second
// request ends the program at once.
void onQuitRequest(void (*onQuit)());

// For the window: where the window's library does not itself turn the system's quit requests
// into its quit event (a console's events on Windows), has them call onQuit as onQuitRequest
// does; on POSIX SDL already turns SIGINT and SIGTERM into its quit event, and this does nothing.
void onQuitRequestBesideWindow(void (*onQuit)());

} // namespace six::sys
