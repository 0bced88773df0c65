// What the program asks of its operating system beyond the save file: the folder of its own
// file and standard streams that behave alike everywhere.
#pragma once

#include <filesystem>
#include <system_error>

namespace six::sys {

// The folder of the running program's own file; empty when the system cannot tell.
std::filesystem::path programFolder();

// Makes the standard streams pass bytes as written (no line-end translation) and, for a program
// without a console of its own (the Windows game), leads the ones that go nowhere to the console
// of whoever started it, so --help, --version and dumps reach a terminal there too.
void prepareStandardStreams();

// Whether this process may make files in folder (false with ec saying why). Where the system
// decides only when a file is made (Windows' access lists), true.
bool mayWriteIn(const std::filesystem::path& folder, std::error_code& ec);

} // namespace six::sys
