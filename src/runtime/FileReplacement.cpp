// The replace of a file in one step on the system's file work: a temporary made afresh, written,
// flushed, then put in place.
#include "runtime/FileReplacement.h"

#include "system/Files.h"

#include <charconv>
#include <fstream>
#include <random>
#include <sstream>

namespace six {

namespace fs = std::filesystem;

namespace {

// The letters of a temporary file's name after its writer's pid.
constexpr std::string_view kNameLetters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// writerOfTemporary() checks for exactly this many letters, so names made with another count are
// no longer recognized.
constexpr size_t kNameLetterCount = 12;

void (*afterReplace)() = nullptr;

fs::path folderOf(const fs::path& path) {
    // A bare file name has an empty parent path; the current folder stands in for it.
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// Twelve letters and digits from the system's entropy: a temporary name nobody can guess ahead.
std::string randomLetters() {
    std::random_device entropy;
    // Both bounds are inclusive, hence the last index rather than the size.
    std::uniform_int_distribution<size_t> pick(0, kNameLetters.size() - 1);
    std::string out(kNameLetterCount, '0');
    for (char& c : out)
        c = kNameLetters[pick(entropy)];
    return out;
}

} // namespace

Replacement::~Replacement() {
    std::error_code ignored;
    // tmp_ holds a name only from the creation of the temporary until a successful commit, so a
    // failed write or a failed commit is cleaned up here as well.
    if (!tmp_.empty())
        sys::removeFile(tmp_, ignored);
}

bool Replacement::write(const fs::path& path, const std::string& contents, std::string& failure,
                        const fs::path* modeOf) {
    path_ = path;
    std::error_code ec;
    if (sys::lookAt(path, ec).type == sys::EntryType::Link) {
        failure = path.filename().string() + " is a symbolic link";
        return false;
    }
    // Only a regular file lends its permissions. With anything else in its place the optional
    // stays empty, and makeNew() is given no permissions to copy.
    const sys::Entry old = sys::lookAt(modeOf ? *modeOf : path, ec);
    std::optional<unsigned> permissions;
    if (old.type == sys::EntryType::Regular)
        permissions = old.permissions | 0400;
    sys::File file;
    // Only a name that is already taken leads to another try with fresh letters. Any other error
    // ends the loop at once, and ec still holds it for the failure text below.
    for (int attempt = 0; attempt < 100 && !file.isOpen(); ++attempt) {
        const fs::path name =
            folderOf(path) / (path.filename().string() + ".tmp" + std::to_string(sys::processId()) +
                              "." + randomLetters());
        file = sys::File::makeNew(name, permissions, ec);
        if (file.isOpen())
            tmp_ = name;
        else if (ec != std::errc::file_exists)
            break;
    }
    if (!file.isOpen()) {
        failure = ec.message();
        return false;
    }
    // The steps stop at the first failure, so ec keeps that step's reason. Flushing comes before
    // commit() can run, so the file is not replaced by contents that have yet to reach the disk.
    const bool ok = file.writeAll(contents, ec) && file.flushToDisk(ec) && file.close(ec);
    if (!ok)
        failure = ec.message();
    return ok;
}

bool Replacement::commit(std::string& failure) {
    std::error_code ec;
    if (!sys::replace(tmp_, path_, ec)) {
        failure = ec.message();
        return false;
    }
    // The temporary name is gone after the replace; forgetting it leaves the destructor nothing to
    // remove.
    tmp_.clear();
    if (afterReplace)
        afterReplace();
    return true;
}

bool replaceFileAtomically(const fs::path& path, const std::string& contents,
                           std::string* failure) {
    std::string why;
    Replacement next;
    // commit() runs only after a complete write. On success the reason stays empty, so the
    // caller's failure string is cleared too.
    const bool ok = next.write(path, contents, why) && next.commit(why);
    if (failure)
        *failure = why;
    return ok;
}

void setAfterReplace(void (*hook)()) {
    afterReplace = hook;
}

std::optional<long> writerOfTemporary(const fs::path& path, std::string_view name) {
    const std::string prefix = path.filename().string() + ".tmp";
    // A name that ends right after the prefix has no pid and is turned down here. For the path
    // save.json, the name save.json.tmp412 gives 412, while save.json.tmp412x fails the tail check
    // below.
    if (name.size() <= prefix.size() || !name.starts_with(prefix))
        return std::nullopt;
    long pid = 0;
    const char* last = name.data() + name.size();
    const auto r = std::from_chars(name.data() + prefix.size(), last, pid);
    // A number too large for long is reported in r.ec, so it is refused just like text without
    // digits.
    if (r.ec != std::errc() || pid <= 0)
        return std::nullopt;
    if (r.ptr != last) {
        const std::string_view tail(r.ptr, static_cast<size_t>(last - r.ptr));
        // The tail is the dot plus the letters, 13 characters in all.
        if (tail.size() != kNameLetterCount + 1 || tail[0] != '.' ||
            tail.find_first_not_of(kNameLetters, 1) != std::string_view::npos)
            return std::nullopt;
    }
    return pid;
}

bool readFileInPieces(const fs::path& path, const std::function<void(std::string_view)>& piece) {
    std::error_code ec;
    sys::File file = sys::File::openToRead(path, ec);
    if (!file.isOpen() || !file.isRegular(ec))
        return false;
    std::string buf;
    do {
        buf.clear();
        if (!file.readUpTo(1 << 16, buf, ec))
            return false;
        // The empty read that marks the end is handed over as well, so piece sees an empty view
        // last. When a later read fails, piece has already received the earlier parts.
        piece(buf);
    } while (!buf.empty());
    return true;
}

bool readWholeFile(const fs::path& path, std::string& out) {
    std::error_code ec;
    // This test follows links, unlike readFileInPieces(), so a link to a regular file is read.
    if (!fs::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    // The input stream is checked, not ss: an empty file sets the fail bit of ss but is still a
    // successful read. out is assigned only after this check, so a failure leaves it as it was.
    if (in.bad())
        return false;
    out = ss.str();
    return true;
}

} // namespace six
