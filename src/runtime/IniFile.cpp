// IniFile on SimpleIni, with our own number texts and an atomic replace on close.
#include "runtime/IniFile.h"

#include "runtime/NumberText.h"

// Plain UTF-8 text in and out: no wide-character conversion library is needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <signal.h>
#include <sstream>
#include <string_view>
#include <system_error>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace six {

struct IniFile::Impl {
    CSimpleIniA ini{true, false, false}; // UTF-8, one value per key, no multi-line values
};

IniFile::IniFile() : impl_(std::make_unique<Impl>()) {}
IniFile::~IniFile() = default;

void IniFile::open(const std::filesystem::path& path) {
    path_ = path;
    impl_->ini.Reset();
    open_ = true;
    dirty_ = false;
    clean_ = true;
    unreadableInPlace_ = false;
    original_.reset();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return;
    std::string text;
    if (!readWholeFile(path, text)) {
        // A directory in its place can never be replaced; a file we may not read is moved
        // aside whole before anything is written in its place.
        clean_ = false;
        unreadableInPlace_ = std::filesystem::is_regular_file(path, ec);
        return;
    }
    original_ = text;
    if (!looksLikeIni(text))
        clean_ = false;
    if (impl_->ini.LoadData(text) < 0) {
        impl_->ini.Reset();
        clean_ = false;
    }
}

double IniFile::readNumber(const std::string& section, const std::string& key, double def) {
    const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    if (!v)
        return def;
    if (auto n = parseNumber(v))
        return *n;
    clean_ = false;
    return def;
}

std::string IniFile::readText(const std::string& section, const std::string& key,
                              const std::string& def) {
    const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    return v ? std::string(v) : def;
}

void IniFile::writeNumber(const std::string& section, const std::string& key, double value) {
    writeText(section, key, formatNumber(value));
}

void IniFile::writeText(const std::string& section, const std::string& key,
                        const std::string& value) {
    impl_->ini.SetValue(section.c_str(), key.c_str(), value.c_str());
    dirty_ = true;
}

bool IniFile::close() {
    bool ok = true;
    if (open_ && dirty_) {
        // A file we could not read whole is kept beside the new one before it is replaced, so
        // nothing the player had is lost; when it cannot be kept, it is not written over.
        bool kept = true;
        if (!clean_ && (original_ || unreadableInPlace_)) {
            auto keep = path_;
            keep += ".unreadable";
            kept = original_ ? replaceFileAtomically(keep, *original_)
                             : ::rename(path_.c_str(), keep.c_str()) == 0;
            if (kept)
                std::fprintf(stderr, "sixsquares: %s could not be read whole; kept it as %s\n",
                             path_.c_str(), keep.c_str());
        }
        std::string out;
        ok = kept && impl_->ini.Save(out) >= 0 && replaceFileAtomically(path_, out);
        if (!ok)
            std::fprintf(stderr, "sixsquares: could not write %s; it is left as it was\n",
                         path_.c_str());
    }
    impl_->ini.Reset();
    open_ = false;
    dirty_ = false;
    unreadableInPlace_ = false;
    original_.reset();
    return ok;
}

bool readWholeFile(const std::filesystem::path& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
        return false;
    out = ss.str();
    return true;
}

bool looksLikeIni(std::string_view text) {
    // Every line is blank, a comment, a [section] or a key = value, no key twice in a section,
    // and the text is free of NUL bytes: otherwise the parser may have dropped something.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (text.find('\0') != std::string_view::npos)
        return false;
    std::set<std::pair<std::string, std::string>> seen;
    std::string section;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        auto trim = [](std::string_view s) {
            const size_t b = s.find_first_not_of(" \t\r");
            if (b == std::string_view::npos)
                return std::string_view();
            return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
        };
        line = trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            if (line.back() != ']')
                return false;
            section = std::string(trim(line.substr(1, line.size() - 2)));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || trim(line.substr(0, eq)).empty())
            return false;
        if (!seen.emplace(section, std::string(trim(line.substr(0, eq)))).second)
            return false;
    }
    return true;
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

void removeStaleTemporaries(const std::filesystem::path& path) {
#ifdef __EMSCRIPTEN__
    // In the browser every page is process 42 and kill() refuses every pid, so no writer can be
    // told apart or found gone; a page that closes mid-write leaves its file in memory only.
    (void)path;
#else
    // A process killed during a write leaves its "<name>.tmp<pid>" behind; once that process is
    // gone the file is of no use to anyone.
    const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string prefix = path.filename().string() + ".tmp";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        long pid = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        const auto r = std::from_chars(first, last, pid);
        if (r.ec != std::errc() || r.ptr != last || pid <= 0 || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            std::filesystem::remove(entry.path(), ec);
    }
#endif
}

bool replaceFileAtomically(const std::filesystem::path& path, const std::string& contents) {
    const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    removeStaleTemporaries(path);
    const auto tmp = dir / (path.filename().string() + ".tmp" + std::to_string(::getpid()));
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t done = 0;
    bool ok = true;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
#ifdef __EMSCRIPTEN__
    // The page's files live in memory; the page copies them to its lasting store now.
    EM_ASM({
        if (Module.persistFiles)
            Module.persistFiles();
    });
#endif
    return true;
}

} // namespace six
