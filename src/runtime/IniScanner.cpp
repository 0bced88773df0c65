// The INI line scanner: line ends, blanks, comments, headers and "key = value" lines.
#include "runtime/IniScanner.h"

namespace six {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimBlanks(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// What one line is, its section taken from and given to current.
IniLine readLine(std::string_view raw, std::string& current, bool& orphaned) {
    IniLine line;
    line.text = raw;
    if (raw.starts_with(kByteOrderMark)) // two files run together
        raw.remove_prefix(kByteOrderMark.size());
    const std::string_view t = trimBlanks(raw);
    if (raw.find('\0') != std::string_view::npos) {
        line.kind = IniLine::Kind::NotUnderstood;
    } else if (t.empty()) {
        line.kind = IniLine::Kind::Blank;
    } else if (t[0] == ';' || t[0] == '#') {
        line.kind = IniLine::Kind::Comment;
    } else if (t[0] == '[') {
        const size_t close = t.find(']');
        const std::string_view name = close == std::string_view::npos
                                          ? std::string_view()
                                          : trimBlanks(t.substr(1, close - 1));
        if (name.empty()) {
            line.kind = IniLine::Kind::NotUnderstood;
            orphaned = true;
        } else {
            line.kind = IniLine::Kind::Header;
            line.name = name;
            current = foldedName(name);
            orphaned = false;
        }
    } else if (const size_t eq = t.find('=');
               eq != std::string_view::npos && !trimBlanks(t.substr(0, eq)).empty()) {
        line.kind = IniLine::Kind::Key;
        line.name = trimBlanks(t.substr(0, eq));
        line.value = trimBlanks(t.substr(eq + 1));
        line.section = current;
        line.orphan = orphaned;
    } else {
        line.kind = IniLine::Kind::NotUnderstood;
    }
    return line;
}

} // namespace

std::string foldedName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

IniScan scanIni(std::string_view text) {
    IniScan scan;
    if (text.starts_with(kByteOrderMark)) {
        scan.byteOrderMark = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    if (text.size() > kMaxIniBytes) {
        // Only the lines that end within the limit count.
        scan.whole = false;
        text = text.substr(0, kMaxIniBytes);
        const size_t lastEnd = text.find_last_of("\r\n");
        text = lastEnd == std::string_view::npos ? std::string_view() : text.substr(0, lastEnd + 1);
    }
    std::string current;
    bool orphaned = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        IniLine line = readLine(text.substr(pos, end - pos), current, orphaned);
        size_t next = end;
        if (end < text.size())
            next += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        line.end = text.substr(end, next - end);
        pos = next;
        if (line.kind == IniLine::Kind::NotUnderstood || line.orphan)
            scan.whole = false;
        scan.lines.push_back(std::move(line));
    }
    return scan;
}

} // namespace six
