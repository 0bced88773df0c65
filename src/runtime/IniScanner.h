// Our line scanner in front of the INI parser: what of a text the parser loads, and whether a
// write gives all of it back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace six {

// The most of a file that is read: a real save file holds a few hundred bytes, so a longer one
// was never written by the game and is not read whole.
inline constexpr std::size_t kMaxIniBytes = 1 << 20;

// What the parser makes of a text.
struct IniScan {
    // Every line is blank, a "[section]" or a "key = value" line, each key once in its section
    // (letter case aside, as the parser reads them), without a byte-order mark but at the start,
    // and the text is at most kMaxIniBytes long: a write gives all of it back.
    bool whole = true;
    // The lines understood, as "[section]" and "key = value" lines, the later of a key twice:
    // the text the parser loads. The keys after a header without its "]" belong to no known
    // section and are left out; so are the lines past kMaxIniBytes.
    std::string clean;
};
IniScan scanIni(std::string_view text);

} // namespace six
