// Bands of an SVG's raster: the root's view box cut to a band's rows, rasterized at the whole
// raster's scale, and the rows copied into the whole.
#include "platform/raster/SvgBands.h"

#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace six {

namespace {

// Both views point into the file's own text, so an Attribute may not outlive the bytes that were
// parsed.
struct Attribute {
    std::string_view name, value;
};

// The root element's attributes and where the element ends (past its '>'); nothing when the
// file has no root of the kind parsed here.
struct Root {
    // Offsets into the text: begin is at the '<' of the tag and end just past its '>', so what
    // lies before begin and from end on can be copied unchanged around a new tag.
    size_t begin = 0, end = 0;
    std::vector<Attribute> attributes;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Reads one name and quoted value a turn until the '>'. Text that ends early, or an attribute
// without a quoted value, gives nothing rather than a partial root.
std::optional<Root> parseRoot(std::string_view text) {
    Root root;
    size_t i = text.find("<svg");
    // White space must follow the name, so "<svg>" and a longer name such as "<svgfoo" are
    // refused.
    if (i == std::string_view::npos || i + 4 >= text.size() || !isSpace(text[i + 4]))
        return std::nullopt;
    root.begin = i;
    i += 4;
    for (;;) {
        while (i < text.size() && isSpace(text[i]))
            ++i;
        if (i >= text.size())
            return std::nullopt;
        if (text[i] == '>') {
            root.end = i + 1;
            return root;
        }
        const size_t name = i;
        while (i < text.size() && !isSpace(text[i]) && text[i] != '=' && text[i] != '>' &&
               text[i] != '/')
            ++i;
        if (i == name)
            return std::nullopt; // "/>": a root with nothing in it
        const std::string_view attributeName = text.substr(name, i - name);
        while (i < text.size() && isSpace(text[i]))
            ++i;
        if (i >= text.size() || text[i] != '=')
            return std::nullopt;
        ++i;
        while (i < text.size() && isSpace(text[i]))
            ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\''))
            return std::nullopt;
        // The value runs to the same kind of quote that opened it, so the other kind may stand
        // inside. It is kept as written, with no entities decoded.
        const char quote = text[i++];
        const size_t value = i;
        while (i < text.size() && text[i] != quote)
            ++i;
        if (i >= text.size())
            return std::nullopt;
        root.attributes.push_back({attributeName, text.substr(value, i - value)});
        ++i;
    }
}

// A plain number, the whole of the text (no unit).
std::optional<double> number(std::string_view text) {
    // strtod needs a terminated string, which a view into the file is not.
    const std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod must have used the whole text: "60px" stops at the 'p' and "100%" at the '%', and
    // both are refused.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A view box's four numbers, apart by spaces or commas.
std::optional<std::array<double, 4>> viewBox(std::string_view text) {
    std::array<double, 4> v{};
    const std::string s(text);
    const char* p = s.c_str();
    for (double& n : v) {
        while (isSpace(*p) || *p == ',')
            ++p;
        char* end = nullptr;
        n = std::strtod(p, &end);
        if (end == p || !std::isfinite(n))
            return std::nullopt;
        p = end;
    }
    while (isSpace(*p))
        ++p;
    // Anything after the fourth number, be it a fifth or a stray comma, refuses the box.
    if (*p != '\0')
        return std::nullopt;
    return v;
}

std::string formatted(double v) {
    char text[32];
    // Nine significant digits are enough to tell any two floats apart.
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

} // namespace

// A result without bands means the file cannot be cut, or not into two or more. The attribute list
// is strict: one not known here ends the cut.
SvgBands SvgBands::cut(const std::vector<char>& file, int width, int height, int count) {
    SvgBands cut;
    const std::string_view text(file.data(), file.size());
    const std::optional<Root> root = parseRoot(text);
    if (!root || width <= 0 || height <= 0 || count < 2)
        return cut;
    std::optional<double> w, h;
    std::optional<std::array<double, 4>> box;
    for (const Attribute& a : root->attributes) {
        if (a.name == "width")
            w = number(a.value);
        else if (a.name == "height")
            h = number(a.value);
        else if (a.name == "viewBox")
            box = viewBox(a.value);
        else if (a.name != "version" && a.name != "xmlns" && !a.name.starts_with("xmlns:"))
            return cut; // something that may place the art otherwise
    }
    // The view box must start at 0,0 and match the width and height as floats, so that one unit of
    // the art is one unit of the size, and cutting both heights alike leaves the scale as it was.
    if (!w || !h || !box || *w <= 0 || *h <= 0 || (*box)[0] != 0 || (*box)[1] != 0 ||
        static_cast<float>((*box)[2]) != static_cast<float>(*w) ||
        static_cast<float>((*box)[3]) != static_cast<float>(*h))
        return cut;
    // SDL_image's scale, in its own single precision: the largest that fits the size asked.
    const auto artW = static_cast<float>(*w), artH = static_cast<float>(*h);
    const float byWidth = static_cast<float>(width) / artW;
    // Art of 200 x 100 asked for at 100 x 100 gives 0.5 by width and 1 by height, so 0.5 is taken
    // and the raster is 100 x 50. std::min returns one of the two unchanged, which makes the later
    // == with byWidth exact.
    const float scale = std::min(byWidth, static_cast<float>(height) / artH);
    cut.width = static_cast<int>(std::ceil(artW * scale));
    cut.height = static_cast<int>(std::ceil(artH * scale));
    // With no more bands than rows, none comes out empty.
    count = std::min(count, cut.height);
    if (count < 2)
        return cut;
    const std::string_view before = text.substr(0, root->begin);
    const std::string_view after = text.substr(root->end);
    for (int k = 0; k < count; ++k) {
        Band band;
        // Each band ends where the next starts, whatever the rounding: 10 rows in 3 bands start at
        // 0, 3 and 6 and hold 3, 3 and 4 rows.
        band.firstRow = static_cast<int>(static_cast<long long>(cut.height) * k / count);
        band.rows =
            static_cast<int>(static_cast<long long>(cut.height) * (k + 1) / count) - band.firstRow;
        // The band's rows in the art's own units, from its top.
        const std::string top = formatted(band.firstRow / static_cast<double>(scale));
        // At scale 0.5, the second of two bands of 25 rows gets top 50 and height 50 in the art's
        // units.
        const std::string tall = formatted(band.rows / static_cast<double>(scale));
        std::string tag = "<svg";
        for (const Attribute& a : root->attributes) {
            std::string value(a.value);
            if (a.name == "height")
                value = tall;
            else if (a.name == "viewBox")
                value = "0 " + top + " " + formatted((*box)[2]) + " " + tall;
            tag += " " + std::string(a.name) + "=\"" + value + "\"";
        }
        tag += ">";
        band.bytes.reserve(before.size() + tag.size() + after.size());
        // Each band carries the whole drawing; only its root tag differs.
        band.bytes.append(before).append(tag).append(after);
        // Asked by the side that sets the whole raster's scale, so that the band's is the same.
        if (scale == byWidth)
            band.askWidth = width;
        else
            band.askHeight = band.rows;
        cut.bands.push_back(std::move(band));
    }
    return cut;
}

// Rounds up, so one pixel over a band's worth asks for another band, up to kMaxBands. Negative
// sizes count as 0, and the product is taken in long long so that it does not overflow int.
int SvgBands::countFor(int width, int height) {
    const long long pixels = static_cast<long long>(std::max(0, width)) * std::max(0, height);
    return static_cast<int>(std::min(kMaxBands, (pixels + kBandPixels - 1) / kBandPixels));
}

// Makes the bands one after another on the calling thread. nullptr comes back for a size that
// needs fewer than two bands, a file that cannot be cut, or any band that fails.
SurfacePtr SvgBands::makeHere(const std::vector<char>& file, int width, int height) {
    const int count = countFor(width, height);
    if (count < 2)
        return nullptr;
    const SvgBands cut = SvgBands::cut(file, width, height, count);
    SurfacePtr whole;
    for (const Band& band : cut.bands) {
        const SurfacePtr raster = cut.rasterize(band);
        if (!raster)
            return nullptr;
        // The whole waits for the first band because it takes its pixel format from that raster.
        if (!whole)
            whole = cut.makeWhole(raster.get());
        if (!whole)
            return nullptr;
        copyInto(whole.get(), band, raster.get());
    }
    return whole;
}

SurfacePtr SvgBands::rasterize(const Band& band) const {
    SDL_RWops* rw = SDL_RWFromConstMem(band.bytes.data(), static_cast<int>(band.bytes.size()));
    if (!rw)
        return nullptr;
    SurfacePtr raster(IMG_LoadSizedSVG_RW(rw, band.askWidth, band.askHeight));
    // Closed before the raster is checked, so that a failure does not leak it.
    SDL_RWclose(rw);
    // A larger raster is accepted, since rounding up may add a row or column that copyInto leaves
    // out. A smaller one would have copyInto read past its end.
    if (!raster || raster->w < width || raster->h < band.rows ||
        raster->format->BytesPerPixel != 4 || SDL_MUSTLOCK(raster.get()))
        return nullptr;
    return raster;
}

SurfacePtr SvgBands::makeWhole(const SDL_Surface* bandRaster) const {
    return SurfacePtr(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, bandRaster->format->format));
}

// Checks nothing itself and relies on what rasterize() accepted. Rows are copied singly because
// the two pitches may differ, and each band fills only its own rows, so the order of bands does
// not matter.
void SvgBands::copyInto(SDL_Surface* whole, const Band& band, const SDL_Surface* bandRaster) {
    const size_t rowBytes = static_cast<size_t>(whole->w) * 4;
    for (int y = 0; y < band.rows; ++y)
        std::memcpy(static_cast<char*>(whole->pixels) +
                        static_cast<std::ptrdiff_t>(band.firstRow + y) * whole->pitch,
                    static_cast<const char*>(bandRaster->pixels) +
                        static_cast<std::ptrdiff_t>(y) * bandRaster->pitch,
                    rowBytes);
}

} // namespace six
