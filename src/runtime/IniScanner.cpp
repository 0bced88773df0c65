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
    if (raw.starts_with(kByteOrderMark)) // a file's start, or two files run together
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

void IniScanner::feed(std::string_view piece) {
    while (!piece.empty()) {
        if (afterCr_) {
            afterCr_ = false;
            if (piece[0] == '\n') {
                endLine("\r\n");
                piece.remove_prefix(1);
                continue;
            }
            endLine("\r");
        }
        const size_t end = piece.find_first_of("\r\n");
        const std::string_view part = piece.substr(0, end);
        const size_t room = kMaxIniBytes - pending_.size();
        pending_.append(part.substr(0, room));
        overLong_ = overLong_ || part.size() > room;
        if (end == std::string_view::npos)
            return;
        if (piece[end] == '\r')
            afterCr_ = true;
        else
            endLine("\n");
        piece.remove_prefix(end + 1);
    }
}

void IniScanner::endLine(std::string_view end) {
    std::string_view raw = pending_;
    if (first_ && raw.starts_with(kByteOrderMark)) {
        scan_.byteOrderMark = true;
        raw.remove_prefix(kByteOrderMark.size());
    }
    first_ = false;
    // Blank lines take the short way: past the size they are left out, before it they join the
    // run of blank lines before them.
    if (!overLong_ && trimBlanks(raw).empty() && raw.find('\0') == std::string_view::npos) {
        const size_t size = raw.size() + end.size();
        if (full_ || kept_ + size > kMaxIniBytes) {
            full_ = true;
        } else if (!scan_.lines.empty() && scan_.lines.back().kind == IniLine::Kind::Blank) {
            IniLine& run = scan_.lines.back();
            run.text += run.end;
            run.text += raw;
            run.end = end;
            kept_ += size;
        } else {
            IniLine line;
            line.text = raw;
            line.end = end;
            kept_ += size;
            scan_.lines.push_back(std::move(line));
        }
        pending_.clear();
        return;
    }
    IniLine line;
    if (overLong_) {
        // Not kept, nor understood; a header of that length leaves its keys in no section.
        line.kind = IniLine::Kind::NotUnderstood;
        if (trimBlanks(raw).starts_with('['))
            orphaned_ = true;
    } else {
        line = readLine(raw, section_, orphaned_);
        line.end = end;
    }
    const size_t size = line.text.size() + line.end.size();
    bool keep = false;
    if (overLong_) {
        keep = false;
    } else if (!full_ && kept_ + size <= kMaxIniBytes) {
        keep = true;
    } else if (always_) {
        full_ = true;
        const std::string name = foldedName(line.name);
        if (line.kind == IniLine::Kind::Key && !line.orphan && size <= kMaxKeptLine)
            keep = always_->count({line.section, name}) &&
                   alwaysSeen_.emplace(line.section, name).second;
        else if (line.kind == IniLine::Kind::Header && name != lastHeader_)
            for (const auto& [section, key] : *always_)
                keep = keep || section == name;
    } else {
        full_ = true;
    }
    pending_.clear();
    overLong_ = false;
    // A blank line left out loses nothing.
    if ((!keep && line.kind != IniLine::Kind::Blank) || line.kind == IniLine::Kind::NotUnderstood ||
        line.orphan)
        scan_.whole = false;
    if (!keep)
        return;
    kept_ += size;
    // A run of blank, comment or unreadable lines is one line of its kind: nothing ever changes
    // inside it, and a file of a million empty lines costs one.
    const bool passive = line.kind == IniLine::Kind::Blank || line.kind == IniLine::Kind::Comment ||
                         line.kind == IniLine::Kind::NotUnderstood;
    if (passive && !scan_.lines.empty() && scan_.lines.back().kind == line.kind) {
        IniLine& run = scan_.lines.back();
        run.text += run.end;
        run.text += line.text;
        run.end = line.end;
        return;
    }
    if (line.kind == IniLine::Kind::Header)
        lastHeader_ = foldedName(line.name);
    else if (line.kind == IniLine::Kind::Key && always_ &&
             always_->count({line.section, foldedName(line.name)}))
        alwaysSeen_.emplace(line.section, foldedName(line.name));
    scan_.lines.push_back(std::move(line));
}

IniScan IniScanner::finish() {
    if (afterCr_)
        endLine("\r");
    else if (!pending_.empty() || overLong_)
        endLine("");
    afterCr_ = false;
    return std::move(scan_);
}

IniScan scanIni(std::string_view text, const IniKeys* always) {
    IniScanner scanner(always);
    scanner.feed(text);
    return scanner.finish();
}

} // namespace six
