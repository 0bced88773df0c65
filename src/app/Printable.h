// Text from outside (a script line, a path, a name) made safe to show in a one-line message: a
// terminal or a message box shows it as it is, never acting on it.
#pragma once

#include <string>
#include <string_view>

namespace six {

// The text with every control byte (a line end, ESC, DEL …) written as \n, \r, \t or \xNN, every
// byte that is not part of well-formed UTF-8 as \xNN, and a backslash as \\; the rest, accents
// and other scripts included, as it is.
std::string printable(std::string_view text);

} // namespace six
