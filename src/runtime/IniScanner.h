// Our INI reader's line scanner: a text as lines, each with what a plain INI reader makes of
// it, and whether every line was understood.
//
// The reading rules, where INI readers differ:
// - a line ends at LF, CRLF or a lone CR; a byte-order mark at the start of the text or of a
//   line is skipped;
// - blanks (spaces and tabs) around section names, keys and values are not part of them;
// - ";" or "#" first on a line starts a comment; a value is taken whole, ";" and quotes included;
// - "[name]" starts a section, whatever follows the "]"; a "[" line without its "]", or with an
//   empty name, is not understood, and the keys after it belong to no section;
// - names match without regard to ASCII letter case; a section named twice is one section;
// - of a key given twice in a section, the first is the one read;
// - a line with a NUL byte, or with no "=" (and not one of the above), is not understood.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace six {

// The most of a file that is read: a real save file holds a few hundred bytes, so a longer one
// was never written by the game and is not read whole.
inline constexpr std::size_t kMaxIniBytes = 1 << 20;

// One line of an INI text.
struct IniLine {
    enum class Kind { Blank, Comment, Header, Key, NotUnderstood };
    Kind kind = Kind::Blank;
    std::string text;    // its bytes, without the line end
    std::string end;     // "\n", "\r\n", "\r", or "" for a last line without one
    std::string name;    // a header's section name or a key's name, as written
    std::string value;   // a key's value
    std::string section; // the section a key is in, letter case folded
    bool orphan = false; // a key after a header that was not understood: in no section
};

// What the scanner makes of a text.
struct IniScan {
    bool byteOrderMark = false; // the text starts with one
    std::vector<IniLine> lines;
    // Every line is understood and the text is at most kMaxIniBytes long: nothing of it is lost.
    bool whole = true;
};
IniScan scanIni(std::string_view text);

// A name with its ASCII letters in lower case, as names are matched.
std::string foldedName(std::string_view name);

} // namespace six
