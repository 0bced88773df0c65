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
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace six {

// The most of a file's lines that is kept in memory and written back: a real save file holds a
// few hundred bytes. Past it only the keys named as always kept are (each one line of at most
// kMaxKeptLine bytes, its first), with their section headers; the rest is not read (and the
// text not whole, but for blank lines). No line longer than kMaxIniBytes is read.
inline constexpr std::size_t kMaxIniBytes = 1 << 20;
inline constexpr std::size_t kMaxKeptLine = 4096;

// (section, key) names, in lower case.
using IniKeys = std::set<std::pair<std::string, std::string>>;

// One line of an INI text, or a run of blank, comment or unreadable lines.
struct IniLine {
    enum class Kind { Blank, Comment, Header, Key, NotUnderstood };
    Kind kind = Kind::Blank;
    std::string text;    // its bytes, without the (last) line end
    std::string end;     // "\n", "\r\n", "\r", or "" for a last line without one
    std::string name;    // a header's section name or a key's name, as written
    std::string value;   // a key's value
    std::string section; // the section a key is in, letter case folded
    bool orphan = false; // a key after a header that was not understood: in no section
};

// What the scanner makes of a text.
struct IniScan {
    bool byteOrderMark = false; // the text starts with one
    std::vector<IniLine> lines; // the lines kept, in their order
    // Every line is understood and kept: nothing of the text is lost by writing these back.
    bool whole = true;
};

// Scans a text given a piece at a time, however it is cut.
class IniScanner {
public:
    // always: the keys kept however long the text, or none.
    explicit IniScanner(const IniKeys* always = nullptr) : always_(always) {}
    void feed(std::string_view piece);
    IniScan finish();

private:
    void endLine(std::string_view end);

    const IniKeys* always_;
    IniScan scan_;
    std::string pending_;    // the line so far (its first kMaxIniBytes)
    bool overLong_ = false;  // the line is longer than that
    bool afterCr_ = false;   // the last byte fed was a CR, which may start a CRLF
    bool first_ = true;      // no line has ended yet
    std::string section_;    // the section the lines are in, folded
    bool orphaned_ = false;  // after a header that was not understood
    std::size_t kept_ = 0;   // bytes of the lines kept
    bool full_ = false;      // a line has not fitted: only the always kept keys are kept
    std::string lastHeader_; // the section of the last header kept, folded
    IniKeys alwaysSeen_;     // the always kept keys kept so far
};

IniScan scanIni(std::string_view text, const IniKeys* always = nullptr);

// A name with its ASCII letters in lower case, as names are matched.
std::string foldedName(std::string_view name);

} // namespace six
