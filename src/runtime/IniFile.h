// INI file access as the save file uses it: open, read number, read text, write number, write
// text, close. Numbers are stored as text we format and parse ourselves so they read back
// exactly; close replaces the file atomically, and only when something was written.
#pragma once

#include "runtime/FileReplacement.h"
#include "runtime/IniScanner.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace six {

class IniFile {
public:
    IniFile();
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Loads the file if it exists; a missing file is an empty one. A symbolic link, a folder or
    // anything else that is not a regular file in its place is neither read nor ever written.
    void open(const std::filesystem::path& path);
    double readNumber(const std::string& section, const std::string& key, double def);
    std::string readText(const std::string& section, const std::string& key,
                         const std::string& def);
    void writeNumber(const std::string& section, const std::string& key, double value);
    void writeText(const std::string& section, const std::string& key, const std::string& value);
    // Writes the file back when anything was written. Returns false when that write failed
    // (failure() says why); the file on disk is then the one that was there before. A file not
    // read whole, or with a text in a key read or written as a number, is first kept beside the
    // new one as "<name>.unreadable.N" (the next free N), and such texts are left out of the new
    // one (they read as the default anyway); when it cannot be kept it is not written over.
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

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::filesystem::path path_;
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
