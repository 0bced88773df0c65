// A file replaced in one step: its new version written beside it under a temporary name nobody
// can guess, never through a link, flushed to the disk and then put in its place.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace six {

// A new version of a file written beside it under a temporary name until commit() puts it in
// place; removed again unless committed.
class Replacement {
public:
    Replacement() = default;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement();

    // Writes contents to a new temporary beside path. It takes the permissions of modeOf (the
    // file it replaces unless told), readable by its owner so the game can read it back; a new
    // file takes the usual ones. Fails, with the reason in failure, when path is a link.
    bool write(const std::filesystem::path& path, const std::string& contents, std::string& failure,
               const std::filesystem::path* modeOf = nullptr);
    // Puts the temporary in the place of the file.
    bool commit(std::string& failure);

private:
    std::filesystem::path path_;
    std::filesystem::path tmp_;
};

// Replaces path with contents in one step (a Replacement written and committed). Returns false
// (the old file untouched, the reason in *failure) on any failure, and when path is a link.
bool replaceFileAtomically(const std::filesystem::path& path, const std::string& contents,
                           std::string* failure = nullptr);

// Called after every file this process has put in place; none unless set (the page sets one
// that copies its files to their lasting store).
void setAfterReplace(void (*hook)());

// The pid of the writer whose temporary of path is named name ("<file>.tmp<pid>.<letters>", or
// "<file>.tmp<pid>" as older builds named them); nothing for any other name.
std::optional<long> writerOfTemporary(const std::filesystem::path& path, std::string_view name);

// Reads the regular file at path a piece at a time, handing each to piece, never through a link
// and never waiting on a pipe. Returns false for anything else in its place, or when it cannot
// be read to its end.
bool readFileInPieces(const std::filesystem::path& path,
                      const std::function<void(std::string_view)>& piece);
// Reads a regular file whole; false for a missing file, a directory or no read access.
bool readWholeFile(const std::filesystem::path& path, std::string& out);

} // namespace six
