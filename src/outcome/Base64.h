// Base64 text of the RFC 4648 alphabet, with padding: the form of the second check value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace six {

std::string base64Encode(std::string_view bytes);
// The bytes of a canonical Base64 text (length a multiple of four, padding only at the end,
// unused bits zero); nothing for any other text.
std::optional<std::string> base64Decode(std::string_view text);

} // namespace six
