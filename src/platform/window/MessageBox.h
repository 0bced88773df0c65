// A message box for a player who started the game from a menu and has no terminal to read its
// line in.
#pragma once

#include <string>

namespace six {

// Tells that the game cannot start, and why (a sentence without its full stop).
void showStartFailure(std::string reason);

} // namespace six
