// INI file access as the save file uses it: open, read number, read text, write number, write
// text, close. Numbers are stored as text we format and parse ourselves so they read back
// exactly; close replaces the file atomically, and only when something was written.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace six {

class IniFile {
public:
    IniFile();
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Loads the file if it exists; a missing file is an empty one.
    void open(const std::filesystem::path& path);
    double readNumber(const std::string& section, const std::string& key, double def);
    std::string readText(const std::string& section, const std::string& key,
                         const std::string& def);
    void writeNumber(const std::string& section, const std::string& key, double value);
    void writeText(const std::string& section, const std::string& key, const std::string& value);
    // Writes the file back when anything was written. Returns false when that write failed;
    // the file on disk is then the one that was there before (or, for a file we were not allowed
    // to read, that file moved aside whole). A file not read whole is never written over unless
    // it could first be kept as "<name>.unreadable".
    bool close();

    bool isOpen() const { return open_; }
    // False when the file existed but could not be read whole, or a number key held no number.
    bool readCleanly() const { return clean_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::filesystem::path path_;
    bool open_ = false;
    bool dirty_ = false;
    bool clean_ = true;
    bool unreadableInPlace_ = false;      // a regular file we were not allowed to read
    std::optional<std::string> original_; // the file's bytes as opened
};

// The number formats of the file: whole numbers without a decimal point, others in the
// shortest text that reads back to the same double.
std::string formatNumber(double value);
// A finite number that is the whole text (surrounding blanks allowed), or nothing.
std::optional<double> parseNumber(const std::string& text);

// Reads a regular file whole; false for a missing file, a directory or no read access.
bool readWholeFile(const std::filesystem::path& path, std::string& out);
// Whether every line of the text is one the INI parser keeps (blank, comment, section, key =
// value) with no key twice in a section.
bool looksLikeIni(std::string_view text);

// Removes the temporary files that writers of path killed mid-write left in its folder.
void removeStaleTemporaries(const std::filesystem::path& path);

// Replaces path with contents atomically: a temporary file in the same folder, flushed and
// synced, renamed over the old one. Returns false (the old file untouched) on any failure.
bool replaceFileAtomically(const std::filesystem::path& path, const std::string& contents);

} // namespace six
