// The file work on Windows: opens that refuse reparse points (links and junctions), files made
// only where no name is, FlushFileBuffers, MoveFileExW with write-through and a retry while
// another program holds the file, CreateHardLinkW. Paths are wide throughout.
#include "system/Files.h"

#include "system/windows/Errors.h"

#include <utility>
#include <windows.h>
#include <winioctl.h>

namespace six::sys {

namespace fs = std::filesystem;

namespace {

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t valueOf(HANDLE h) {
    return h == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(h);
}

// Whether a reparse point stands for another name (a symbolic link, a junction), rather than
// being a file of its own that a service keeps (a cloud file's placeholder, a deduplicated file).
bool isLinkTag(DWORD tag) {
    return IsReparseTagNameSurrogate(tag);
}

// The reparse tag of the open file, 0 when it is none.
DWORD reparseTagOf(HANDLE h) {
    FILE_ATTRIBUTE_TAG_INFO info{};
    if (!GetFileInformationByHandleEx(h, FileAttributeTagInfo, &info, sizeof info))
        return 0;
    return (info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? info.ReparseTag : 0;
}

// Everyone may read, write and rename or delete the file while we hold it open: our handles
// never stand in the way of a replace, ours or another game's.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Everyone may read and write, but not delete or rename.
constexpr DWORD kShareKeep = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Opens path without following a link in its place (too_many_symbolic_link_levels, as POSIX's
// O_NOFOLLOW says it); another kind of reparse point is opened as the file it is.
HANDLE openNoLink(const fs::path& path, DWORD access, DWORD disposition, std::error_code& ec,
                  DWORD share = kShareAll) {
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS;
    HANDLE h = CreateFileW(path.c_str(), access, share, nullptr, disposition,
                           flags | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        ec = lastError();
        return h;
    }
    const DWORD tag = reparseTagOf(h);
    if (tag == 0)
        return h;
    CloseHandle(h);
    if (isLinkTag(tag)) {
        ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
        return INVALID_HANDLE_VALUE;
    }
    h = CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        ec = lastError();
    return h;
}

} // namespace

Entry lookAt(const fs::path& path, std::error_code& ec) {
    ec.clear();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        ec = lastError();
        return {};
    }
    Entry e;
    e.ours = true; // the folders the game keeps its files in are the player's own
    e.permissions = (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0644;
    e.type = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryType::Folder : EntryType::Regular;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        WIN32_FIND_DATAW found{};
        const HANDLE find = FindFirstFileW(path.c_str(), &found);
        if (find == INVALID_HANDLE_VALUE || isLinkTag(found.dwReserved0))
            e.type = EntryType::Link;
        if (find != INVALID_HANDLE_VALUE)
            FindClose(find);
    }
    return e;
}

File File::openToRead(const fs::path& path, std::error_code& ec) {
    ec.clear();
    return File(valueOf(openNoLink(path, GENERIC_READ, OPEN_EXISTING, ec)));
}

File File::openOrMake(const fs::path& path, std::error_code& ec) {
    ec.clear();
    // (The lock file: while it is open nobody may delete or rename it, so no second game can
    // put a lock file of its own in its place.)
    HANDLE h = openNoLink(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, ec, kShareKeep);
    if (h == INVALID_HANDLE_VALUE && ec == std::errc::permission_denied)
        h = openNoLink(path, GENERIC_READ, OPEN_EXISTING, ec, kShareKeep); // a read-only folder
    return File(valueOf(h));
}

File File::openFolder(const fs::path& path, std::error_code& ec) {
    ec.clear();
    // Nobody may delete or rename the folder while a game holds it. (Windows locks no byte of
    // a folder: the lock file's lock is the one that keeps a second game out.)
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, kShareKeep, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        ec = lastError();
    return File(valueOf(h));
}

File File::makeNew(const fs::path& path, std::optional<unsigned>, std::error_code& ec) {
    ec.clear();
    // CREATE_NEW fails on any name already there; with FILE_FLAG_OPEN_REPARSE_POINT a link
    // planted in advance is such a name, whatever it leads to (or whether it leads anywhere).
    // The file takes the folder's permissions, as every file the player makes there does.
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        ec = lastError();
    return File(valueOf(h));
}

bool File::isRegular(std::error_code& ec) const {
    ec.clear();
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handleOf(handle_)) != FILE_TYPE_DISK)
        return false;
    if (!GetFileInformationByHandle(handleOf(handle_), &info)) {
        ec = lastError();
        return false;
    }
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool File::readUpTo(std::size_t limit, std::string& out, std::error_code& ec) {
    ec.clear();
    char buf[1 << 16];
    while (out.size() < limit) {
        DWORD n = 0;
        const DWORD want = static_cast<DWORD>(std::min(sizeof buf, limit - out.size()));
        if (!ReadFile(handleOf(handle_), buf, want, &n, nullptr)) {
            ec = lastError();
            return false;
        }
        if (n == 0)
            break;
        out.append(buf, n);
    }
    return true;
}

bool File::readInto(char* to, std::size_t size, std::size_t& got, std::error_code& ec) {
    ec.clear();
    got = 0;
    while (got < size) {
        DWORD n = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - got, 1u << 30));
        if (!ReadFile(handleOf(handle_), to + got, want, &n, nullptr)) {
            ec = lastError();
            return false;
        }
        if (n == 0)
            break;
        got += n;
    }
    return true;
}

bool File::writeAll(std::string_view bytes, std::error_code& ec) {
    ec.clear();
    while (!bytes.empty()) {
        DWORD n = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!WriteFile(handleOf(handle_), bytes.data(), want, &n, nullptr)) {
            ec = lastError();
            return false;
        }
        bytes.remove_prefix(n);
    }
    return true;
}

bool File::flushToDisk(std::error_code& ec) {
    ec.clear();
    if (FlushFileBuffers(handleOf(handle_)))
        return true;
    ec = lastError();
    return false;
}

bool File::close(std::error_code& ec) {
    ec.clear();
    if (handle_ == kNone)
        return true;
    if (CloseHandle(handleOf(std::exchange(handle_, kNone))))
        return true;
    ec = lastError();
    return false;
}

bool replace(const fs::path& from, const fs::path& to, std::error_code& ec) {
    ec.clear();
    // Another program may hold the file open for a moment without letting it be replaced (a
    // virus scanner, a backup, an editor): such a refusal is tried again for up to two seconds.
    constexpr int kTries = 40;
    constexpr DWORD kPauseMs = 50;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                          error == ERROR_ACCESS_DENIED;
        if (!held || attempt == kTries) {
            ec = errorOf(error);
            return false;
        }
        Sleep(kPauseMs);
    }
}

bool putInPlace(const fs::path& from, const fs::path& to, std::error_code& ec) {
    ec.clear();
    // Once: a file held open by another program stays as it is, and its replacement is dropped.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    ec = lastError();
    return false;
}

bool hardLink(const fs::path& existing, const fs::path& name, std::error_code& ec) {
    ec.clear();
    if (CreateHardLinkW(name.c_str(), existing.c_str(), nullptr))
        return true;
    ec = lastError();
    return false;
}

bool removeFile(const fs::path& path, std::error_code& ec) {
    ec.clear();
    if (DeleteFileW(path.c_str()))
        return true;
    ec = lastError();
    return false;
}

} // namespace six::sys
