// Windows' error codes, the common ones by their POSIX names so that callers compare them alike.
#include "system/windows/Errors.h"

#include <windows.h>

namespace six::sys {

// Takes the code as an argument so that a caller can save and test it first, as replace does
// before it tries again.
std::error_code errorOf(unsigned long windowsError) {
    auto as = [](std::errc e) { return std::make_error_code(e); };
    switch (windowsError) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return as(std::errc::file_exists);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return as(std::errc::no_such_file_or_directory);
    // File::openOrMake compares with this condition to decide on a second, read-only open.
    case ERROR_ACCESS_DENIED:
        return as(std::errc::permission_denied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return as(std::errc::device_or_resource_busy);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return as(std::errc::no_space_on_device);
    case ERROR_WRITE_PROTECT:
        return as(std::errc::read_only_file_system);
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return as(std::errc::not_supported);
    case ERROR_NOT_SAME_DEVICE:
        return as(std::errc::cross_device_link);
    case ERROR_CANT_RESOLVE_FILENAME:
        return as(std::errc::too_many_symbolic_link_levels);
    case ERROR_DIRECTORY:
        return as(std::errc::not_a_directory);
    default:
        // Other codes keep their Windows number in the system category, whose message() gives the
        // system's own text.
        return {static_cast<int>(windowsError), std::system_category()};
    }
}

std::error_code lastError() {
    // Call it directly after the failing call, since a later Windows call may replace the stored
    // error.
    return errorOf(GetLastError());
}

} // namespace six::sys
