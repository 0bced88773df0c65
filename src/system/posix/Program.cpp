// The program on POSIX systems: its file's folder; the standard streams need nothing.
#include "system/Program.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace six::sys {

std::filesystem::path programFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

void prepareStandardStreams() {}

bool mayWriteIn(const std::filesystem::path& folder, std::error_code& ec) {
    ec.clear();
    if (::access(folder.c_str(), W_OK | X_OK) == 0)
        return true;
    ec = std::error_code(errno, std::generic_category());
    return false;
}

} // namespace six::sys
