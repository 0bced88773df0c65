// IniFile on SimpleIni, with our own line scanner in front of it, our own number texts, the
// replace in one step on close that never writes through a link, and the copy kept aside of a
// file not read whole.
#include "runtime/IniFile.h"

#include "runtime/FileReplacement.h"
#include "runtime/KeptCopies.h"
#include "runtime/NumberText.h"
#include "system/Files.h"

// Plain UTF-8 text in and out: no wide-character conversion library is needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <charconv>
#include <cmath>

namespace six {

namespace fs = std::filesystem;

struct IniFile::Impl {
    CSimpleIniA ini{true, false, false}; // UTF-8, one value per key, no multi-line values
};

IniFile::IniFile() : impl_(std::make_unique<Impl>()) {}
IniFile::~IniFile() = default;

void IniFile::open(const fs::path& path) {
    path_ = path;
    impl_->ini.Reset();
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
    std::string text;
    if (!refusal_.empty() || !readFilePrefix(path, kMaxIniBytes + 1, text)) {
        // Nothing of it is read; a regular file we may not read is kept aside whole before
        // anything is written in its place.
        whole_ = false;
        return;
    }
    const IniScan scan = scanIni(text);
    whole_ = scan.whole;
    if (impl_->ini.LoadData(scan.clean) < 0) {
        impl_->ini.Reset();
        whole_ = false;
    }
}

double IniFile::readNumber(const std::string& section, const std::string& key, double def) {
    const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    if (!v)
        return def;
    if (auto n = parseNumber(v))
        return *n;
    numbersClean_ = false;
    textInNumbers_.emplace(section, key);
    return def;
}

std::string IniFile::readText(const std::string& section, const std::string& key,
                              const std::string& def) {
    const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    return v ? std::string(v) : def;
}

void IniFile::writeNumber(const std::string& section, const std::string& key, double value) {
    // Text in a number key is the player's own: it is kept aside before a number replaces it.
    const char* old = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    if (old && !parseNumber(old))
        numbersClean_ = false;
    writeText(section, key, formatNumber(value));
}

void IniFile::writeText(const std::string& section, const std::string& key,
                        const std::string& value) {
    impl_->ini.SetValue(section.c_str(), key.c_str(), value.c_str());
    dirty_ = true;
}

bool IniFile::writeBack() {
    if (!refusal_.empty()) {
        failure_ = refusal_;
        return false;
    }
    // A text where a number belongs reads as the default: kept aside with the file, it is left
    // out of the new one, so that one reads back whole and is never kept again.
    for (const auto& [section, key] : textInNumbers_) {
        const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
        if (v && !parseNumber(v))
            impl_->ini.Delete(section.c_str(), key.c_str());
    }
    std::string out;
    if (impl_->ini.Save(out) < 0) {
        failure_ = "could not lay out the file";
        return false;
    }
    // Lines end in LF on every system, so a save file is the same bytes everywhere (the INI
    // library ends them in CR LF on Windows).
    std::erase(out, '\r');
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
    impl_->ini.Reset();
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
