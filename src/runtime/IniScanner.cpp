// The INI line scanner: blanks, comments, headers and "key = value" lines as the parser reads
// them, with the parser's letter case and its later-key-wins rule.
#include "runtime/IniScanner.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace six {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The parser's blanks around names and values (line ends are taken off before).
std::string_view trimBlanks(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The parser matches sections and keys without regard to ASCII letter case.
std::string folded(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Text the parser would split or cut: a NUL ends its input, a carriage return ends a line.
bool plain(std::string_view s) {
    return s.find('\0') == std::string_view::npos && s.find('\r') == std::string_view::npos;
}

} // namespace

IniScan scanIni(std::string_view text) {
    IniScan scan;
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    if (text.size() > kMaxIniBytes) {
        // Only the lines that end within the limit count.
        scan.whole = false;
        text = text.substr(0, kMaxIniBytes);
        const size_t lastEnd = text.rfind('\n');
        text = lastEnd == std::string_view::npos ? std::string_view() : text.substr(0, lastEnd);
    }
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
        std::unordered_map<std::string, size_t> index; // folded key -> place in keys
    };
    std::vector<Section> sections;
    std::unordered_map<std::string, size_t> sectionIndex; // folded name -> place in sections
    size_t current = 0;
    bool known = true; // false after a header without its "]": its keys have no section
    auto sectionNamed = [&](std::string_view name) {
        auto [it, added] = sectionIndex.emplace(folded(name), sections.size());
        if (added)
            sections.push_back({std::string(name), {}, {}});
        return it->second;
    };
    current = sectionNamed("");

    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        if (raw.ends_with('\r'))
            raw.remove_suffix(1);
        // A mark in mid-file (two files run together) is invisible in an editor: it is left out.
        std::string unmarked;
        if (raw.find(kByteOrderMark) != std::string_view::npos) {
            scan.whole = false;
            unmarked = raw;
            // Taking one out can join the bytes around it into another: look again from there.
            for (size_t at = unmarked.find(kByteOrderMark); at != std::string::npos;
                 at = unmarked.find(kByteOrderMark, at < 2 ? 0 : at - 2))
                unmarked.erase(at, kByteOrderMark.size());
            raw = unmarked;
        }
        const std::string_view t = trimBlanks(raw);
        if (t.empty())
            continue;
        if (t[0] == ';' || t[0] == '#') {
            scan.whole = false; // a comment is not written back
            continue;
        }
        if (t[0] == '[') {
            const size_t close = t.find(']');
            const std::string_view name = close == std::string_view::npos
                                              ? std::string_view()
                                              : trimBlanks(t.substr(1, close - 1));
            if (name.empty() || !plain(name)) {
                scan.whole = false;
                known = false;
                continue;
            }
            if (close + 1 != t.size())
                scan.whole = false; // text after the "]" is dropped
            known = true;
            current = sectionNamed(name);
            continue;
        }
        const size_t eq = t.find('=');
        const std::string_view key = eq == std::string_view::npos ? t : trimBlanks(t.substr(0, eq));
        if (eq == std::string_view::npos || key.empty() || !plain(t)) {
            scan.whole = false;
            continue;
        }
        if (!known)
            continue;
        const std::string_view value = trimBlanks(t.substr(eq + 1));
        Section& s = sections[current];
        auto [it, added] = s.index.emplace(folded(key), s.keys.size());
        if (added) {
            s.keys.emplace_back(std::string(key), std::string(value));
        } else {
            scan.whole = false; // a key twice: the later value is the one read
            s.keys[it->second].second = std::string(value);
        }
    }

    for (const Section& s : sections) {
        if (s.name.empty() && s.keys.empty())
            continue;
        if (!s.name.empty())
            scan.clean += "[" + s.name + "]\n";
        for (const auto& [key, value] : s.keys)
            scan.clean += key + " = " + value + "\n";
    }
    return scan;
}

} // namespace six
