// INI file access as the save file uses it: open, read number, read text, write number, write
// text, close. Numbers are stored as text we format and parse ourselves so they read back
// exactly; close replaces the file atomically, only when something was written, and changes
// only the lines of what was written.
#pragma once

#include "runtime/FileReplacement.h"
#include "runtime/IniScanner.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace six {

class IniFile {
public:
    // Loads the file if it exists; a missing file is an empty one. A symbolic link, a folder or
    // anything else that is not a regular file in its place is neither read nor ever written.
    // The keys in always are read however long the file is (see IniScanner).
    void open(const std::filesystem::path& path, const IniKeys* always = nullptr);
    double readNumber(const std::string& section, const std::string& key, double def);
    std::string readText(const std::string& section, const std::string& key,
                         const std::string& def);
    void writeNumber(const std::string& section, const std::string& key, double value);
    void writeText(const std::string& section, const std::string& key, const std::string& value);
    // Writes the file back when anything was written: every line as it was but the keys
    // written, each in its place (a new key at the end of its section, a new section at the end
    // of the file). Returns false when that write failed (failure() says why); the file on disk
    // is then the one that was there before. A file not read whole, or with a text in a key read
    // or written as a number, is first kept beside the new one as "<name>.unreadable.N" (the
    // next free N), and what could not be read is left out of the new one (it reads as the
    // default anyway); when it cannot be kept it is not written over.
    bool close();

    // False when the file existed but could not be read whole, or a number key held no number.
    bool readCleanly() const { return whole_ && numbersClean_; }
    // Why the last close could not write: "No space left on device", "data4.ini is a symbolic
    // link", ...
    const std::string& failure() const { return failure_; }
    // Where the last close kept the file it replaced, when it kept one.
    const std::optional<std::filesystem::path>& keptAs() const { return keptAs_; }

private:
    bool writeBack();
    // The text a write puts in the file's place.
    std::string laidOut() const;
    // Where each section and key is read from: its first line.
    void index();
    const IniLine* find(const std::string& section, const std::string& key) const;

    std::filesystem::path path_;
    IniScan text_;                                     // the file's lines, as written
    std::unordered_map<std::string, size_t> sections_; // folded name -> first header line
    std::unordered_map<std::string, size_t> keys_;     // folded "section\0key" -> first line
    std::string lineEnd_ = "\n";                       // how the file ends its lines
    bool dirty_ = false;
    bool exists_ = false;      // something is in the file's place
    bool whole_ = true;        // every line of it was read and is given back by a write
    bool numbersClean_ = true; // every number key read or written held a number
    std::set<std::pair<std::string, std::string>> textInNumbers_; // keys read as numbers
    std::string refusal_; // why the thing in the file's place is never written over
    std::string failure_;
    std::optional<std::filesystem::path> keptAs_;
};

// The number formats of the file: whole numbers without a decimal point, others in the
// shortest text that reads back to the same double.
std::string formatNumber(double value);
// A finite number that is the whole text (surrounding blanks allowed), or nothing.
std::optional<double> parseNumber(const std::string& text);

} // namespace six
