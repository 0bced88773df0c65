// The page's raster workers, reached through the page's script (Module.sixRasters).
#include "platform/raster/PageRasters.h"

#include <array>
#include <emscripten.h>

// (The script below is JS: clang-format would split its === and !==.)
// clang-format off
EM_JS(int, six_page_rasters_count, (), {
    return Module.sixRasters ? Module.sixRasters.count() : 0;
});
EM_JS(int, six_page_raster_post, (const char* bytes, int size, int w, int h, int bands),
      { return Module.sixRasters.post(HEAPU8.slice(bytes, bytes + size), w, h, bands); });
EM_JS(int, six_page_raster_claim,
      (const char* path, const char* bytes, int size, int w, int h, int bands), {
    return Module.sixRasters.claim(UTF8ToString(path), HEAPU8.subarray(bytes, bytes + size), w, h,
                                   bands);
});
// The first finished raster into out: its number, 0 (made), 1 (failed) or 2 (lost), its width
// and height; 0 when none has finished. With count 0 or more, the first of the `count` numbers
// at `among`, put first for the take.
EM_JS(int, six_page_raster_peek, (int* out, const int* among, int count), {
    var finished = Module.sixRasters && Module.sixRasters.finished;
    if (!finished || finished.length === 0)
        return 0;
    if (count >= 0) {
        var ids = new Set(HEAP32.subarray(among >> 2, (among >> 2) + count));
        var at = finished.findIndex(function (f) { return ids.has(f.id); });
        if (at < 0)
            return 0;
        if (at > 0)
            finished.unshift(finished.splice(at, 1)[0]);
    }
    var r = finished[0];
    HEAP32[out >> 2] = r.id;
    HEAP32[(out >> 2) + 1] = r.lost ? 2 : r.error !== undefined || !(r.pixels || r.parts) ? 1 : 0;
    HEAP32[(out >> 2) + 2] = r.width | 0;
    HEAP32[(out >> 2) + 3] = r.height | 0;
    return 1;
});
// Takes the first finished raster: its pixels (or its bands' one after another) into `pixels`
// (`pitch` bytes a row) when not null, and the ASCII of its error into `error` (at most
// size - 1 bytes and a 0).
EM_JS(void, six_page_raster_take, (void* pixels, int pitch, char* error, int size), {
    var r = Module.sixRasters.finished.shift();
    var parts = r.parts || (r.pixels ? [r.pixels] : []);
    var row = r.width * 4;
    for (var k = 0, at = pixels; pixels && k < parts.length; ++k) {
        var from = new Uint8Array(parts[k]);
        var rows = from.length / row;
        if (pitch === row) {
            HEAPU8.set(from, at);
        } else {
            for (var y = 0; y < rows; ++y)
                HEAPU8.set(from.subarray(y * row, (y + 1) * row), at + y * pitch);
        }
        at += rows * pitch;
    }
    var text = r.error ? String(r.error) : parts.length > 0 || r.lost ? "" : "no pixels came";
    var n = Math.min(text.length, size - 1);
    for (var i = 0; i < n; ++i)
        HEAPU8[error + i] = text.charCodeAt(i) & 0x7f;
    HEAPU8[error + n] = 0;
});
EM_JS(void, six_page_gl_flush, (), {
    if (typeof GLctx !== 'undefined' && GLctx)
        GLctx.flush();
});
// clang-format on

namespace six {

namespace {

// An RGBA surface whose pixels are not cleared first (the worker's raster fills every one of
// them): clearing a table-sized one costs as much as copying it in. The surface owns its pixels
// as one SDL made itself does (without SDL_PREALLOC, SDL_FreeSurface frees them); nullptr when
// there is no memory for it.
SurfacePtr uncleared(int width, int height) {
    const auto pitch = static_cast<size_t>(width) * 4;
    void* pixels = SDL_malloc(pitch * static_cast<size_t>(height));
    if (!pixels)
        return nullptr;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, width, height, 32, static_cast<int>(pitch), SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        SDL_free(pixels);
        return nullptr;
    }
    s->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
    return s;
}

// The first finished raster (of `among`'s numbers when given) into out.
bool take(PageRaster& out, const std::vector<int>* among) {
    std::array<int, 4> head{};
    if (!six_page_raster_peek(head.data(), among ? among->data() : nullptr,
                              among ? static_cast<int>(among->size()) : -1))
        return false;
    out = PageRaster{};
    out.id = head[0];
    out.lost = head[1] == 2;
    if (head[1] == 0 && head[2] > 0 && head[3] > 0)
        out.surface = uncleared(head[2], head[3]);
    std::array<char, 256> error{};
    six_page_raster_take(out.surface ? out.surface->pixels : nullptr,
                         out.surface ? out.surface->pitch : 0, error.data(),
                         static_cast<int>(error.size()));
    if (head[1] == 0 && !out.surface)
        out.error = "no memory for an image of " + std::to_string(head[2]) + " x " +
                    std::to_string(head[3]) + " pixels";
    else
        out.error = error.data();
    return true;
}

} // namespace

int pageRasterWorkers() {
    return six_page_rasters_count();
}

int postPageRaster(const std::vector<char>& bytes, int width, int height, int bands) {
    return six_page_raster_post(bytes.data(), static_cast<int>(bytes.size()), width, height, bands);
}

int claimPageRaster(const std::string& path, const std::vector<char>& bytes, int width, int height,
                    int bands) {
    return six_page_raster_claim(path.c_str(), bytes.data(), static_cast<int>(bytes.size()), width,
                                 height, bands);
}

void flushPageUploads() {
    six_page_gl_flush();
}

bool takePageRaster(PageRaster& out) {
    return take(out, nullptr);
}

bool takePageRaster(PageRaster& out, const std::vector<int>& among) {
    return take(out, &among);
}

} // namespace six
