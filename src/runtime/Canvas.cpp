// Colour parsing for the canvas.
#include "runtime/Canvas.h"

#include <charconv>

namespace six {

Color colorFromHex(std::string_view hex) {
    if (hex.size() == 7 && hex[0] == '#')
        hex.remove_prefix(1);
    unsigned v = 0;
    std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
    // Each cast keeps the low 8 bits: 0x5EBD39 shifted by 8 is 0x5EBD, which leaves 0xBD for
    // green.
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

} // namespace six
