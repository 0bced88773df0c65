// Windows' error codes as the error conditions the save file's code compares with (file_exists,
// permission_denied, ...), and with their own message otherwise.
#pragma once

#include <system_error>

namespace six::sys {

std::error_code errorOf(unsigned long windowsError);
// errorOf(GetLastError()).
std::error_code lastError();

} // namespace six::sys
