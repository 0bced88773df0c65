// IniFile on SimpleIni, with our own line scanner in front of it, our own number texts and an
// atomic replace on close that never writes through a link.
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
#include <random>
#include <signal.h>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace six {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The letters of a temporary file's name after its writer's pid.
constexpr std::string_view kNameLetters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr size_t kNameLetterCount = 12;

std::string errnoText(int error) {
    return std::generic_category().message(error);
}

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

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

// Twelve letters and digits from the system's entropy: a temporary name nobody can guess ahead.
std::string randomLetters() {
    std::random_device entropy;
    std::uniform_int_distribution<size_t> pick(0, kNameLetters.size() - 1);
    std::string out(kNameLetterCount, '0');
    for (char& c : out)
        c = kNameLetters[pick(entropy)];
    return out;
}

// Reads at most limit bytes of the regular file at path, never through a link and never
// waiting on a pipe. Returns 0 or the error.
int readPrefix(const fs::path& path, std::size_t limit, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    struct stat st {};
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = EINVAL;
    out.clear();
    char buf[1 << 16];
    while (error == 0 && out.size() < limit) {
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - out.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return error;
}

// A new version of a file written beside it under a temporary name until commit() renames it
// into place; removed again unless committed.
class Replacement {
public:
    Replacement() = default;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement() {
        if (!tmp_.empty())
            ::unlink(tmp_.c_str());
    }

    // The temporary takes the mode of modeOf (the file it replaces unless told), readable by
    // its owner so the game can read it back; a new file takes the usual mode.
    bool write(const fs::path& path, const std::string& contents, std::string& failure,
               const fs::path* modeOf = nullptr) {
        path_ = path;
        struct stat old {};
        if (::lstat(path.c_str(), &old) == 0 && S_ISLNK(old.st_mode)) {
            failure = path.filename().string() + " is a symbolic link";
            return false;
        }
        if (modeOf && ::lstat(modeOf->c_str(), &old) != 0)
            old = {};
        const bool keepsMode = S_ISREG(old.st_mode);
        const mode_t mode = (old.st_mode & 07777) | S_IRUSR;
        // O_EXCL makes a name planted in advance, a link above all, fail rather than be used.
        int fd = -1;
        int error = 0;
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            const fs::path name =
                folderOf(path) / (path.filename().string() + ".tmp" + std::to_string(::getpid()) +
                                  "." + randomLetters());
            fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        keepsMode ? 0600 : 0644);
            error = errno;
            if (fd >= 0)
                tmp_ = name;
            else if (error != EEXIST)
                break;
        }
        if (fd < 0) {
            failure = errnoText(error);
            return false;
        }
        bool ok = !keepsMode || ::fchmod(fd, mode) == 0;
        error = ok ? 0 : errno;
        size_t done = 0;
        while (ok && done < contents.size()) {
            const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = errno;
                ok = false;
            } else {
                done += static_cast<size_t>(n);
            }
        }
        if (ok && ::fsync(fd) != 0) {
            error = errno;
            ok = false;
        }
        if (::close(fd) != 0 && ok) {
            error = errno;
            ok = false;
        }
        if (!ok)
            failure = errnoText(error);
        return ok;
    }

    bool commit(std::string& failure) {
        if (::rename(tmp_.c_str(), path_.c_str()) != 0) {
            failure = errnoText(errno);
            return false;
        }
        tmp_.clear();
        const int dfd = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

private:
    fs::path path_;
    fs::path tmp_;
};

// Keeps the file at path as "<name>.unreadable.N", N one above the highest kept so far, without
// ever replacing a file, and removes the kept copies older than the newest kKeptCopies. A hard
// link keeps it byte for byte at no cost, however long it is; where links are not to be had, a
// copy, or for a file we may not read, the file itself moved aside.
std::optional<fs::path> keepAside(const fs::path& path, std::string& failure) {
    const fs::path dir = folderOf(path);
    const std::string base = path.filename().string() + ".unreadable.";
    std::vector<std::pair<long long, fs::path>> kept;
    long long highest = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0)
            continue;
        long long n = 0;
        const char* last = name.data() + name.size();
        const auto r = std::from_chars(name.data() + base.size(), last, n);
        if (r.ec == std::errc() && r.ptr == last && n > 0) {
            kept.emplace_back(n, entry.path());
            highest = std::max(highest, n);
        }
    }
    auto prune = [&](long long newest) {
        for (const auto& [n, p] : kept)
            if (n <= newest - kKeptCopies)
                ::unlink(p.c_str());
    };
    for (long long n = highest + 1; n <= highest + 100; ++n) {
        const fs::path target = dir / (base + std::to_string(n));
        if (::link(path.c_str(), target.c_str()) == 0) {
            prune(n);
            return target;
        }
        const int error = errno;
        if (error == EEXIST)
            continue;
        struct stat st {};
        if (::lstat(target.c_str(), &st) == 0)
            continue;
        std::string bytes;
        bool ok = false;
        if (readWholeFile(path, bytes)) {
            Replacement copy;
            ok = copy.write(target, bytes, failure, &path) && copy.commit(failure);
        } else {
            ok = ::rename(path.c_str(), target.c_str()) == 0;
            if (!ok)
                failure = errnoText(errno);
        }
        if (!ok) {
            failure = "could not keep " + path.filename().string() + " aside: " + failure;
            return std::nullopt;
        }
        prune(n);
        return target;
    }
    failure = "could not keep " + path.filename().string() + " aside: no free name";
    return std::nullopt;
}

} // namespace

struct IniFile::Impl {
    CSimpleIniA ini{true, false, false}; // UTF-8, one value per key, no multi-line values
};

IniFile::IniFile() : impl_(std::make_unique<Impl>()) {}
IniFile::~IniFile() = default;

void IniFile::open(const fs::path& path) {
    path_ = path;
    impl_->ini.Reset();
    open_ = true;
    dirty_ = false;
    exists_ = false;
    whole_ = true;
    numbersClean_ = true;
    textInNumbers_.clear();
    refusal_.clear();
    failure_.clear();
    keptAs_.reset();
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return; // missing (or in a folder we cannot look into): an empty file
    exists_ = true;
    const std::string name = path.filename().string();
    if (S_ISLNK(st.st_mode))
        refusal_ = name + " is a symbolic link";
    else if (S_ISDIR(st.st_mode))
        refusal_ = name + " is a folder";
    else if (!S_ISREG(st.st_mode))
        refusal_ = name + " is not a regular file";
    std::string text;
    if (!refusal_.empty() || readPrefix(path, kMaxIniBytes + 1, text) != 0) {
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
    const bool ok = !open_ || !dirty_ || writeBack();
    impl_->ini.Reset();
    open_ = false;
    dirty_ = false;
    return ok;
}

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

bool readWholeFile(const fs::path& path, std::string& out) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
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

void removeStaleTemporaries(const fs::path& path) {
#ifdef __EMSCRIPTEN__
    // In the browser every page is process 42 and kill() refuses every pid, so no writer can be
    // told apart or found gone; a page that closes mid-write leaves its file in memory only.
    (void)path;
#else
    // A writer killed mid-write leaves "<name>.tmp<pid>.<letters>" behind (older builds left
    // "<name>.tmp<pid>"); once that process is gone the file is of no use to anyone.
    const std::string prefix = path.filename().string() + ".tmp";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folderOf(path), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        long pid = 0;
        const char* last = name.data() + name.size();
        const auto r = std::from_chars(name.data() + prefix.size(), last, pid);
        if (r.ec != std::errc() || pid <= 0 || pid == ::getpid())
            continue;
        if (r.ptr != last) {
            const std::string_view tail(r.ptr, static_cast<size_t>(last - r.ptr));
            if (tail.size() != kNameLetterCount + 1 || tail[0] != '.' ||
                tail.find_first_not_of(kNameLetters, 1) != std::string_view::npos)
                continue;
        }
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlink(entry.path().c_str());
    }
#endif
}

bool replaceFileAtomically(const fs::path& path, const std::string& contents,
                           std::string* failure) {
    std::string why;
    Replacement next;
    const bool ok = next.write(path, contents, why) && next.commit(why);
    if (failure)
        *failure = why;
    return ok;
}

} // namespace six
