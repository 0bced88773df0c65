// Escaping for one-line messages.
#include "app/Printable.h"

namespace six {

namespace {

// The length of the well-formed UTF-8 sequence of more than one byte at the start of text, or 0:
// no overlong forms, no surrogates, nothing past U+10FFFF.
size_t utf8SequenceAt(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

} // namespace

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text[0]);
        size_t used = 1;
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (const size_t n = c >= 0x80 ? utf8SequenceAt(text) : 0; n > 0) {
            // C1 controls (U+0080 to U+009F) act on terminals too.
            if (c == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
                out += "\\xc2\\x";
                out += kHex[static_cast<unsigned char>(text[1]) >> 4];
                out += kHex[static_cast<unsigned char>(text[1]) & 0xF];
            } else {
                out.append(text.substr(0, n));
            }
            used = n;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
        text.remove_prefix(used);
    }
    return out;
}

} // namespace six
