// Rasters kept on disk between starts in the user's cache folder, one file per art and pixel
// size, so that a start after the first loads the table's pixels instead of rasterizing them.
#pragma once

#include "platform/sdl/SdlHandles.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace six {

// An entry is named by a hash of the file's bytes and the size in pixels, nothing else, and
// holds a header (a mark, the format's version, the size, the pixel format, the file's hash and
// a hash of the pixels) and the pixels. Anything on disk is outside input: an entry that is
// short, long, of another version or size, or whose pixels do not hash to what its header says
// is not drawn; the caller makes the raster again and the store writes it anew. Entries are
// written to a new temporary and put in place in one step, so no reader sees half of one; the
// game does not wait for the disk to have it (an entry a crash loses is made again).
// Loads and saves may run on several threads at once.
class RasterStore {
public:
    // Keeps entries in `folder`, made when missing; nothing when it cannot be made or is not a
    // folder of this user's (the game then rasterizes every start).
    static std::optional<RasterStore> open(const std::filesystem::path& folder);
    // The user's cache folder, or nothing (said on stderr) when there is none.
    static std::optional<RasterStore> openUsers();

    RasterStore(const RasterStore& other) : folder_(other.folder_) {}
    RasterStore& operator=(const RasterStore& other) {
        folder_ = other.folder_;
        return *this;
    }

    // An entry made ready to be written: where, and its bytes.
    struct Entry {
        std::filesystem::path path;
        std::string bytes;
    };

    // The raster of a file (its bytes) asked for at width x height (the raster may be smaller
    // in one of them, the art's proportions kept, or a pixel larger, rounded up) when a sound
    // entry is kept; nullptr otherwise.
    SurfacePtr load(const std::vector<char>& file, int width, int height) const;
    // An entry of the file's raster asked for at width x height, to be written later (the
    // surface may go meanwhile); nothing for a surface of a kind not kept.
    std::optional<Entry> prepare(const std::vector<char>& file, int width, int height,
                                 SDL_Surface* surface) const;
    // Writes an entry; false when it cannot be written (the game goes on without it).
    bool write(const Entry& entry) const;

    // Where a raster of the file at that size is kept.
    std::filesystem::path entryPath(const std::vector<char>& file, int width, int height) const;
    // Whether an entry is there (it was made from the file's bytes once, so the file
    // rasterizes); whether it is whole is known only when it is loaded.
    bool has(const std::filesystem::path& entry) const;

    // The names of the entries the last start's first frame drew, a hint of what the next start
    // loads before its first frame: whatever it says, a raster not loaded before is loaded or
    // made when it is first drawn. Empty when there is none or it cannot be read.
    std::vector<std::string> firstDrawn() const;
    // Keeps the names for the next start; false when they cannot be written.
    bool keepFirstDrawn(const std::vector<std::string>& names) const;

    // The hash entries are named and checked by: 64 bits over the bytes, eight at a time.
    static std::uint64_t hash(const void* bytes, std::size_t size);
    // The entry format's version: a change of the format or of how rasters are made takes a
    // new one, and older entries are then made again.
    static constexpr std::uint32_t kVersion = 1;

private:
    explicit RasterStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path folder_;
    mutable std::atomic<unsigned> temporaries_{0};
};

} // namespace six
