// The operating system's part of the save file's work: files opened without following a link,
// made only where no file is, written through to the disk and put in place in one step, second
// names for a kept copy, the lock one game holds, and whether a writer's process still runs.
// Each system has its own folder of implementations (posix/, page/), chosen by the build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace six::sys {

// What is at a path, the link itself looked at and never what it leads to.
enum class EntryType { Missing, Regular, Folder, Link, Other };
struct Entry {
    EntryType type = EntryType::Missing;
    unsigned permissions = 0; // the permission bits, as 0644
    bool ours = false;        // owned by the user this process runs as
};
// Missing, with ec saying why, when nothing can be looked at there.
Entry lookAt(const std::filesystem::path& path, std::error_code& ec);

// How a lock is taken.
enum class LockResult { Taken, HeldByAnother, Failed };

// An open file, closed when it goes.
class File {
public:
    // Opens the file at path for reading, never through a link (ec is then
    // too_many_symbolic_link_levels) and never waiting on a pipe.
    static File openToRead(const std::filesystem::path& path, std::error_code& ec);
    // Opens the file at path to read and write, made when missing, never through a link.
    static File openOrMake(const std::filesystem::path& path, std::error_code& ec);
    // Opens the folder at path (a link to one is followed), to lock it.
    static File openFolder(const std::filesystem::path& path, std::error_code& ec);
    // Makes a new file at path, failing (file_exists) when anything is there, a link above all.
    // With permissions it is made private and then given them, else it takes the usual ones.
    static File makeNew(const std::filesystem::path& path, std::optional<unsigned> permissions,
                        std::error_code& ec);

    File() = default;
    File(File&& other) noexcept : handle_(std::exchange(other.handle_, kNone)) {}
    File& operator=(File&& other) noexcept {
        if (this != &other) {
            std::error_code ignored;
            close(ignored);
            handle_ = std::exchange(other.handle_, kNone);
        }
        return *this;
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() {
        std::error_code ignored;
        close(ignored);
    }

    bool isOpen() const { return handle_ != kNone; }
    // Whether the open file is a regular file (not a folder, a device or a pipe).
    bool isRegular(std::error_code& ec) const;
    // Appends what the file holds to out until out has limit bytes or the file ends.
    bool readUpTo(std::size_t limit, std::string& out, std::error_code& ec);
    // Reads into `to` until it holds `size` bytes or the file ends; `got` says how many came.
    bool readInto(char* to, std::size_t size, std::size_t& got, std::error_code& ec);
    // Writes all of bytes.
    bool writeAll(std::string_view bytes, std::error_code& ec);
    // Returns once what was written is on the disk.
    bool flushToDisk(std::error_code& ec);
    // Takes the exclusive lock of the file without waiting; the system lets it go when the file
    // is closed or the process ends, however it ends.
    LockResult lockExclusively(std::error_code& ec);
    // Closes the file; false when the system reports a late write failure.
    bool close(std::error_code& ec);

private:
    static constexpr std::intptr_t kNone = -1;
    explicit File(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_ = kNone; // the system's own handle of the open file
};

// Puts the file from in the place of to in one step, replacing what is there, and returns once
// the folder's change is on the disk.
bool replace(const std::filesystem::path& from, const std::filesystem::path& to,
             std::error_code& ec);
// Puts the file from in the place of to in one step, replacing what is there, without waiting
// for the disk: for a file whose loss in a crash costs nothing (a cache's entry, checked whole
// when it is read), which is then missing or whole, never half of one.
bool putInPlace(const std::filesystem::path& from, const std::filesystem::path& to,
                std::error_code& ec);
// Gives the file at existing a second name, failing (file_exists) when the name is taken; where
// the system has no such names, fails with another error.
bool hardLink(const std::filesystem::path& existing, const std::filesystem::path& name,
              std::error_code& ec);
// Removes the file at path; never a folder.
bool removeFile(const std::filesystem::path& path, std::error_code& ec);

// This process's id, as the names of its temporaries carry it.
long processId();
// Whether no process of this id runs any more; false when it runs or the system cannot tell.
bool processIsGone(long pid);
// Whether this system can tell that a process is gone at all.
bool findsGoneProcesses();
// Whether a lock taken here keeps out the other processes of this system.
bool locksKeepOthersOut();

} // namespace six::sys
