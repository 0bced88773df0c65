// The file work on a POSIX system: O_NOFOLLOW and O_EXCL opens, fsync, rename and link.
#include "system/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace six::sys {

namespace fs = std::filesystem;

namespace {

// Sets ec from errno and returns false.
bool failed(std::error_code& ec) {
    // Reads errno, so it has to run straight after the failing call, before anything else can
    // overwrite it. The generic category lets callers compare ec with std::errc values such as
    // file_exists.
    ec = std::error_code(errno, std::generic_category());
    return false;
}

// Descriptors are stored widened to intptr_t, so narrowing one back to int loses nothing.
int fdOf(std::intptr_t handle) {
    return static_cast<int>(handle);
}

// The folder a path's file is in.
fs::path folderOf(const fs::path& path) {
    // A bare file name has no parent path, and opening an empty path would fail; "." names the
    // current folder instead.
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

} // namespace

Entry lookAt(const fs::path& path, std::error_code& ec) {
    ec.clear();
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        // Every lstat failure returns the default Entry, whose type is Missing, so only ec tells
        // an absent file from, say, a folder that may not be searched.
        failed(ec);
        return {};
    }
    Entry e;
    e.type = S_ISREG(st.st_mode)   ? EntryType::Regular
             : S_ISDIR(st.st_mode) ? EntryType::Folder
             : S_ISLNK(st.st_mode) ? EntryType::Link
                                   : EntryType::Other;
    // The mask drops the file type bits: a mode of 0100644 becomes 0644.
    e.permissions = st.st_mode & 07777;
    e.ours = st.st_uid == ::geteuid();
    return e;
}

File File::openToRead(const fs::path& path, std::error_code& ec) {
    ec.clear();
    // O_NONBLOCK keeps the open from waiting for a pipe's writer. O_NOFOLLOW refuses a link only
    // as the last part of the path; links among the parent folders are still followed.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        failed(ec);
    // A failed open gives -1, which is kNone, so the File returned is simply not open.
    return File(fd);
}

File File::openOrMake(const fs::path& path, std::error_code& ec) {
    ec.clear();
    // There is no O_TRUNC, so an existing file keeps its contents. The mode counts only when the
    // file is made, and the umask is taken from it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        failed(ec);
    return File(fd);
}

File File::openFolder(const fs::path& path, std::error_code& ec) {
    ec.clear();
    // With O_DIRECTORY, anything but a folder fails with not_a_directory.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        failed(ec);
    return File(fd);
}

File File::makeNew(const fs::path& path, std::optional<unsigned> permissions, std::error_code& ec) {
    ec.clear();
    // O_EXCL makes a name planted in advance, a link above all, fail rather than be used.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          permissions ? 0600 : 0644);
    if (fd < 0) {
        failed(ec);
        return File();
    }
    File file(fd);
    // The umask trims the mode given to open but not the one given to fchmod, so the file ends
    // with exactly the permissions asked for.
    if (permissions && ::fchmod(fd, static_cast<mode_t>(*permissions)) != 0) {
        // ec is filled before the clean-up, whose own calls may change errno. After close the File
        // returned is not open, and the new name is removed.
        failed(ec);
        std::error_code ignored;
        file.close(ignored);
        ::unlink(path.c_str());
    }
    return file;
}

bool File::isRegular(std::error_code& ec) const {
    ec.clear();
    struct stat st {};
    if (::fstat(fdOf(handle_), &st) != 0)
        return failed(ec);
    // False with ec clear means another kind of file; false with ec set means fstat failed.
    return S_ISREG(st.st_mode);
}

bool File::readUpTo(std::size_t limit, std::string& out, std::error_code& ec) {
    ec.clear();
    char buf[1 << 16];
    // The limit includes what out held already: with 40 bytes in it and a limit of 100, at most 60
    // are read.
    while (out.size() < limit) {
        const ssize_t n = ::read(fdOf(handle_), buf, std::min(sizeof buf, limit - out.size()));
        // A signal interrupted the read before any byte came, so it is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(ec);
        if (n == 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    return true;
}

bool File::readInto(char* to, std::size_t size, std::size_t& got, std::error_code& ec) {
    ec.clear();
    got = 0;
    // One read may bring less than asked: for 10 bytes, a read of 6 is followed by one for 4 at to
    // + 6.
    while (got < size) {
        const ssize_t n = ::read(fdOf(handle_), to + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(ec);
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    return true;
}

bool File::writeAll(std::string_view bytes, std::error_code& ec) {
    ec.clear();
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fdOf(handle_), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(ec);
        // A write may take only part of the bytes; the next one starts after those taken.
        done += static_cast<size_t>(n);
    }
    return true;
}

bool File::flushToDisk(std::error_code& ec) {
    ec.clear();
    return ::fsync(fdOf(handle_)) == 0 || failed(ec);
}

bool File::close(std::error_code& ec) {
    ec.clear();
    if (handle_ == kNone)
        return true;
    // The handle is forgotten before the close, so a failed close is never repeated on a number
    // the system may have given to another file.
    const int fd = fdOf(std::exchange(handle_, kNone));
    return ::close(fd) == 0 || failed(ec);
}

bool replace(const fs::path& from, const fs::path& to, std::error_code& ec) {
    ec.clear();
    // When rename fails, for instance across file systems, whatever was at the target stays.
    if (::rename(from.c_str(), to.c_str()) != 0)
        return failed(ec);
    // The new name is lasting only once the folder is written too.
    const int dfd = ::open(folderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool putInPlace(const fs::path& from, const fs::path& to, std::error_code& ec) {
    ec.clear();
    return ::rename(from.c_str(), to.c_str()) == 0 || failed(ec);
}

bool hardLink(const fs::path& existing, const fs::path& name, std::error_code& ec) {
    ec.clear();
    return ::link(existing.c_str(), name.c_str()) == 0 || failed(ec);
}

bool removeFile(const fs::path& path, std::error_code& ec) {
    ec.clear();
    // Given a link, unlink removes the link itself and leaves its target.
    return ::unlink(path.c_str()) == 0 || failed(ec);
}

} // namespace six::sys
