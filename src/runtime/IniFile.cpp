// IniFile on our own line scanner: the file's lines kept as they are but for the keys written,
// our own number texts, the replace in one step on close that never writes through a link, and
// the copy kept aside of a file not read whole.
#include "runtime/IniFile.h"

#include "runtime/FileReplacement.h"
#include "runtime/KeptCopies.h"
#include "runtime/NumberText.h"
#include "system/Files.h"

#include <charconv>
#include <cmath>

namespace six {

namespace fs = std::filesystem;

namespace {

std::string keyOf(const std::string& section, const std::string& key) {
    return foldedName(section) + '\0' + foldedName(key);
}

} // namespace

void IniFile::open(const fs::path& path, const IniKeys* always) {
    path_ = path;
    text_ = IniScan();
    sections_.clear();
    keys_.clear();
    lineEnd_ = "\n";
    dirty_ = false;
    exists_ = false;
    whole_ = true;
    numbersClean_ = true;
    textInNumbers_.clear();
    refusal_.clear();
    failure_.clear();
    keptAs_.reset();
    std::error_code ec;
    const sys::EntryType type = sys::lookAt(path, ec).type;
    if (type == sys::EntryType::Missing)
        return; // missing (or in a folder we cannot look into): an empty file
    exists_ = true;
    const std::string name = path.filename().string();
    if (type == sys::EntryType::Link)
        refusal_ = name + " is a symbolic link";
    else if (type == sys::EntryType::Folder)
        refusal_ = name + " is a folder";
    else if (type != sys::EntryType::Regular)
        refusal_ = name + " is not a regular file";
    IniScanner scanner(always);
    if (!refusal_.empty() ||
        !readFileInPieces(path, [&](std::string_view piece) { scanner.feed(piece); })) {
        // Nothing of it is read; a regular file we may not read is kept aside whole before
        // anything is written in its place.
        whole_ = false;
        return;
    }
    text_ = scanner.finish();
    whole_ = text_.whole;
    for (const IniLine& line : text_.lines)
        if (!line.end.empty()) {
            lineEnd_ = line.end;
            break;
        }
    index();
}

void IniFile::index() {
    sections_.clear();
    keys_.clear();
    for (size_t i = 0; i < text_.lines.size(); ++i) {
        const IniLine& line = text_.lines[i];
        if (line.kind == IniLine::Kind::Header)
            sections_.emplace(foldedName(line.name), i);
        else if (line.kind == IniLine::Kind::Key && !line.orphan)
            keys_.emplace(line.section + '\0' + foldedName(line.name), i); // the first one stays
    }
}

const IniLine* IniFile::find(const std::string& section, const std::string& key) const {
    const auto it = keys_.find(keyOf(section, key));
    return it == keys_.end() ? nullptr : &text_.lines[it->second];
}

double IniFile::readNumber(const std::string& section, const std::string& key, double def) {
    const IniLine* line = find(section, key);
    if (!line)
        return def;
    if (auto n = parseNumber(line->value))
        return *n;
    numbersClean_ = false;
    textInNumbers_.emplace(foldedName(section), foldedName(key));
    return def;
}

std::string IniFile::readText(const std::string& section, const std::string& key,
                              const std::string& def) {
    const IniLine* line = find(section, key);
    return line ? line->value : def;
}

void IniFile::writeNumber(const std::string& section, const std::string& key, double value) {
    // Text in a number key is the player's own: it is kept aside before a number replaces it.
    const IniLine* old = find(section, key);
    if (old && !parseNumber(old->value))
        numbersClean_ = false;
    writeText(section, key, formatNumber(value));
}

void IniFile::writeText(const std::string& section, const std::string& key,
                        const std::string& value) {
    dirty_ = true;
    auto& lines = text_.lines;
    if (const auto it = keys_.find(keyOf(section, key)); it != keys_.end()) {
        IniLine& line = lines[it->second];
        line.value = value;
        line.text = line.name + " = " + value;
        return;
    }
    IniLine added;
    added.kind = IniLine::Kind::Key;
    added.name = key;
    added.value = value;
    added.section = foldedName(section);
    added.text = key + " = " + value;
    added.end = lineEnd_;
    size_t at = lines.size();
    if (const auto first = sections_.find(foldedName(section)); first != sections_.end()) {
        // After the last key of the section's first part.
        at = first->second + 1;
        for (size_t i = at; i < lines.size() && lines[i].kind != IniLine::Kind::Header; ++i)
            if (lines[i].kind == IniLine::Kind::Key)
                at = i + 1;
    } else {
        IniLine header;
        header.kind = IniLine::Kind::Header;
        header.name = section;
        header.text = "[" + section + "]";
        header.end = lineEnd_;
        if (!lines.empty()) {
            if (lines.back().end.empty())
                lines.back().end = lineEnd_;
            // Two blank lines before a section, as the file has always been laid out.
            lines.push_back({IniLine::Kind::Blank, "", lineEnd_, "", "", "", false});
            lines.push_back({IniLine::Kind::Blank, "", lineEnd_, "", "", "", false});
        }
        lines.push_back(header);
        at = lines.size();
    }
    if (at > 0 && lines[at - 1].end.empty())
        lines[at - 1].end = lineEnd_;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added);
    for (auto* places : {&sections_, &keys_})
        for (auto& [name, line] : *places)
            if (line >= at)
                ++line;
    if (lines[at - 1].kind == IniLine::Kind::Header && !sections_.count(added.section))
        sections_.emplace(added.section, at - 1);
    keys_.emplace(keyOf(section, key), at);
}

std::string IniFile::laidOut() const {
    // A file kept aside is written without what could not be read: the lines not understood,
    // the keys of no section, the later copies of a key and the texts in number keys.
    const bool cleaned = !whole_ || !numbersClean_;
    std::string out = text_.byteOrderMark ? "\xEF\xBB\xBF" : "";
    for (size_t i = 0; i < text_.lines.size(); ++i) {
        const IniLine& line = text_.lines[i];
        if (cleaned) {
            if (line.kind == IniLine::Kind::NotUnderstood || line.orphan)
                continue;
            if (line.kind == IniLine::Kind::Key) {
                const auto first = keys_.find(line.section + '\0' + foldedName(line.name));
                if (first == keys_.end() || first->second != i)
                    continue;
                const bool numberKey =
                    textInNumbers_.count({line.section, foldedName(line.name)}) > 0;
                if (numberKey && !parseNumber(line.value))
                    continue;
            }
        }
        out += line.text;
        out += line.end;
    }
    return out;
}

bool IniFile::writeBack() {
    if (!refusal_.empty()) {
        failure_ = refusal_;
        return false;
    }
    const std::string out = laidOut();
    // The new file is written first, so a full disk keeps nothing aside in vain; then what it
    // replaces is kept if some of it would be lost; then the new one takes its place.
    Replacement next;
    if (!next.write(path_, out, failure_))
        return false;
    if (exists_ && (!whole_ || !numbersClean_)) {
        keptAs_ = keepAside(path_, failure_);
        if (!keptAs_)
            return false;
    }
    return next.commit(failure_);
}

bool IniFile::close() {
    const bool ok = !dirty_ || writeBack();
    text_ = IniScan();
    sections_.clear();
    keys_.clear();
    dirty_ = false;
    return ok;
}

std::string formatNumber(double value) {
    char buf[64];
    if (std::isfinite(value) && value == std::trunc(value) &&
        std::abs(value) < 9.007199254740992e15) {
        const auto whole = static_cast<long long>(value);
        auto r = std::to_chars(buf, buf + sizeof buf, whole);
        return std::string(buf, r.ptr);
    }
    return shortestNumberText(value);
}

std::optional<double> parseNumber(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return std::nullopt;
    size_t e = text.find_last_not_of(" \t\r\n") + 1;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    if (*first == '+')
        ++first;
    return parseDecimalNumber(std::string_view(first, static_cast<size_t>(last - first)));
}

} // namespace six
