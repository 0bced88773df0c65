// The raster cache's entries: named by hash, checked whole before they are drawn, written
// through a new temporary put in place in one step.
#include "platform/raster/RasterStore.h"

#include "system/Files.h"
#include "system/UserFolders.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace six {

namespace fs = std::filesystem;

namespace {

constexpr char kMark[4] = {'S', 'X', 'R', 'P'};

// The header, stored as it is in memory (an entry is read back on the machine that wrote it;
// another byte order fails the mark).
struct Header {
    char mark[4];
    std::uint32_t version;
    std::uint32_t askedWidth, askedHeight; // the size asked for, as the entry's name says
    std::uint32_t width, height;           // the raster's own
    std::uint32_t format;                  // SDL's pixel format
    std::uint32_t unused;
    std::uint64_t file;   // hash of the art's bytes
    std::uint64_t pixels; // hash of the pixels, row after row
};
static_assert(sizeof(Header) == 48);

// How much larger than asked a raster may be: SDL_image rounds a size up, so 76 pixels of art
// asked for at 60 come out 61.
constexpr std::uint32_t kRoundedUp = 1;

// The list of what the first frame drew, and the most of it that is read.
constexpr const char* kFirstDrawn = "first-drawn";
constexpr std::size_t kMaxFirstDrawn = 64 * 1024;

// The largest raster kept: four times a large table's art.
constexpr std::uint64_t kMaxPixels = 8192ull * 8192ull;

std::uint64_t mixWord(std::uint64_t h, std::uint64_t w) {
    w *= 0x9E3779B97F4A7C15ull;
    w ^= w >> 29;
    h ^= w;
    return ((h << 27) | (h >> 37)) * 0xFF51AFD7ED558CCDull + 0x94D049BB133111EBull;
}

} // namespace

std::uint64_t RasterStore::hash(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::uint64_t h = 0xCBF29CE484222325ull ^ (size * 0xC2B2AE3D27D4EB4Full);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, p + i, 8);
        h = mixWord(h, w);
    }
    std::uint64_t last = 0;
    for (std::size_t k = 0; i + k < size; ++k)
        last |= std::uint64_t{p[i + k]} << (8 * k);
    h = mixWord(h, last);
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
}

std::optional<RasterStore> RasterStore::open(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const sys::Entry e = sys::lookAt(folder, ec);
    if (e.type != sys::EntryType::Folder || !e.ours)
        return std::nullopt;
    return RasterStore(folder);
}

std::optional<RasterStore> RasterStore::openUsers() {
    std::string why;
    const std::optional<fs::path> folder = sys::userCacheFolder(why);
    if (!folder) {
        std::fprintf(stderr, "sixsquares: no cache folder (%s); the art is drawn anew each start\n",
                     why.c_str());
        return std::nullopt;
    }
    return open(*folder / "rasters");
}

fs::path RasterStore::entryPath(const std::vector<char>& file, int width, int height) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.px",
                  static_cast<unsigned long long>(hash(file.data(), file.size())), width, height);
    return folder_ / name;
}

bool RasterStore::has(const fs::path& entry) const {
    std::error_code ec;
    return sys::lookAt(entry, ec).type == sys::EntryType::Regular;
}

std::vector<std::string> RasterStore::firstDrawn() const {
    std::error_code ec;
    sys::File in = sys::File::openToRead(folder_ / kFirstDrawn, ec);
    std::string text;
    if (!in.isOpen() || !in.isRegular(ec) || !in.readUpTo(kMaxFirstDrawn, text, ec))
        return {};
    std::vector<std::string> names;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        if (end > from)
            names.push_back(text.substr(from, end - from));
    return names;
}

bool RasterStore::keepFirstDrawn(const std::vector<std::string>& names) const {
    Entry e{folder_ / kFirstDrawn, {}};
    for (const std::string& n : names)
        e.bytes += n + '\n';
    return e.bytes.size() <= kMaxFirstDrawn && write(e);
}

SurfacePtr RasterStore::load(const std::vector<char>& file, int width, int height) const {
    if (width <= 0 || height <= 0)
        return nullptr;
    std::error_code ec;
    sys::File in = sys::File::openToRead(entryPath(file, width, height), ec);
    if (!in.isOpen() || !in.isRegular(ec))
        return nullptr;
    std::string bytes;
    if (!in.readUpTo(sizeof(Header), bytes, ec) || bytes.size() != sizeof(Header))
        return nullptr;
    Header h;
    std::memcpy(&h, bytes.data(), sizeof h);
    if (std::memcmp(h.mark, kMark, 4) != 0 || h.version != kVersion ||
        h.askedWidth != static_cast<std::uint32_t>(width) ||
        h.askedHeight != static_cast<std::uint32_t>(height) || h.width == 0 || h.height == 0 ||
        h.width > h.askedWidth + kRoundedUp || h.height > h.askedHeight + kRoundedUp ||
        std::uint64_t{h.width} * h.height > kMaxPixels ||
        h.file != hash(file.data(), file.size()) || SDL_ISPIXELFORMAT_FOURCC(h.format) ||
        SDL_BYTESPERPIXEL(h.format) != 4)
        return nullptr;
    // The pixels are read straight into the surface, its rows one after another as on disk.
    const std::size_t size = std::size_t{h.width} * 4 * h.height;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width),
                                                static_cast<int>(h.height), 32, h.format));
    if (!s || static_cast<std::size_t>(s->pitch) != std::size_t{h.width} * 4)
        return nullptr;
    char* pixels = static_cast<char*>(s->pixels);
    std::size_t got = 0;
    char past = 0;
    // One byte past the size tells a long entry from a whole one.
    if (!in.readInto(pixels, size, got, ec) || got != size || !in.readInto(&past, 1, got, ec) ||
        got != 0 || hash(pixels, size) != h.pixels)
        return nullptr;
    return s;
}

std::optional<RasterStore::Entry> RasterStore::prepare(const std::vector<char>& file, int width,
                                                       int height, SDL_Surface* surface) const {
    if (!surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface) ||
        surface->w > width + static_cast<int>(kRoundedUp) ||
        surface->h > height + static_cast<int>(kRoundedUp))
        return std::nullopt;
    const auto rows = static_cast<std::size_t>(surface->h);
    const std::size_t rowBytes = static_cast<std::size_t>(surface->w) * 4;
    Entry e{entryPath(file, width, height), std::string(sizeof(Header) + rowBytes * rows, '\0')};
    for (std::size_t y = 0; y < rows; ++y)
        std::memcpy(e.bytes.data() + sizeof(Header) + y * rowBytes,
                    static_cast<const char*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    rowBytes);
    Header h{};
    std::memcpy(h.mark, kMark, 4);
    h.version = kVersion;
    h.askedWidth = static_cast<std::uint32_t>(width);
    h.askedHeight = static_cast<std::uint32_t>(height);
    h.width = static_cast<std::uint32_t>(surface->w);
    h.height = static_cast<std::uint32_t>(surface->h);
    h.format = surface->format->format;
    h.file = hash(file.data(), file.size());
    h.pixels = hash(e.bytes.data() + sizeof h, e.bytes.size() - sizeof h);
    std::memcpy(e.bytes.data(), &h, sizeof h);
    return e;
}

bool RasterStore::write(const Entry& entry) const {
    fs::path temporary = entry.path;
    temporary +=
        ".tmp" + std::to_string(sys::processId()) + "." + std::to_string(temporaries_.fetch_add(1));
    std::error_code ec;
    sys::File out = sys::File::makeNew(temporary, 0644u, ec);
    if (!out.isOpen())
        return false;
    const bool written = out.writeAll(entry.bytes, ec) && out.close(ec);
    if (!written || !sys::putInPlace(temporary, entry.path, ec)) {
        std::error_code ignored;
        sys::removeFile(temporary, ignored);
        return false;
    }
    return true;
}

} // namespace six
