// The spark layers: each spark's pixels found by turning the pixel's centre back onto its
// texture, summed with saturation, and the sum added onto the picture in one unscaled copy.
#include "platform/draw/SparkLayers.h"

#include "platform/draw/SparkMath.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace six {

using namespace sparks;

namespace {

// A layer's texture is made with room to spare, so that a run moving about does not make one
// at every present.
int roomy(int n) {
    return (n + 63) / 64 * 64;
}

} // namespace

SparkLayers::SparkLayers(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    works_ = SDL_RenderTargetSupported(renderer) == SDL_TRUE &&
             SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software";
}

bool SparkLayers::made(size_t run) const {
    const auto it = layers_.find(run);
    return it != layers_.end() && it->second.made;
}

void SparkLayers::newPresent(SDL_Surface* straight) {
    end();
    // Straight only onto 32-bit pixels with colour where a layer's pixels hold it.
    straight_ = straight && (straight->format->format == SDL_PIXELFORMAT_RGB888 ||
                             straight->format->format == SDL_PIXELFORMAT_ARGB8888)
                    ? straight
                    : nullptr;
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (!it->second.used) {
            it = layers_.erase(it);
            continue;
        }
        it->second.used = it->second.made = false;
        ++it;
    }
}

bool SparkLayers::begin(size_t run, const SDL_Rect& box, int rasters) {
    end(); // (a layer left open is let go first)
    if (!works_ || box.w <= 0 || box.h <= 0)
        return false;
    if (madeFor_ != rasters) {
        texels_.clear();
        madeFor_ = rasters;
        // (Sparks kept to add straight hold the texels given up.)
        for (auto& [index, layer] : layers_)
            if (!layer.quads.empty()) {
                layer.quads.clear();
                layer.made = false;
            }
    }
    Layer& l = layers_[run];
    l.used = true;
    l.made = false;
    if (straight_) { // the sparks kept for draw()
        l.box = box;
        l.quads.clear();
        open_ = &l;
        return true;
    }
    if (!l.texture || l.w < box.w || l.h < box.h) {
        l.w = roomy(std::max(box.w, l.w));
        l.h = roomy(std::max(box.h, l.h));
        l.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, l.w, l.h));
        if (!l.texture || SDL_SetTextureBlendMode(l.texture.get(), SDL_BLENDMODE_ADD) != 0) {
            works_ = false;
            layers_.clear();
            return false;
        }
    }
    l.box = box;
    l.reached.clear();
    // The sums go straight into the texture's own pixels, with no copy of the layer beside
    // them; they are cleared tile by tile as sparks reach them.
    const SDL_Rect area{0, 0, box.w, box.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(l.texture.get(), &area, &pixels, &pitch) != 0)
        return false;
    sum_ = static_cast<Uint32*>(pixels);
    sumPitch_ = static_cast<size_t>(pitch) / 4;
    columns_ = (box.w + kTile - 1) / kTile;
    tiles_.assign(static_cast<size_t>(columns_) * static_cast<size_t>((box.h + kTile - 1) / kTile),
                  0);
    open_ = &l;
    return true;
}

void SparkLayers::clearTile(int column, int row) {
    tiles_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)] =
        1;
    // Opaque black adds nothing; an opaque sum is added as it is.
    const SDL_Rect& box = open_->box;
    const int left = column * kTile, top = row * kTile;
    const int w = std::min(kTile, box.w - left), h = std::min(kTile, box.h - top);
    for (int j = 0; j < h; ++j) {
        Uint32* px = sum_ + static_cast<size_t>(top + j) * sumPitch_ + static_cast<size_t>(left);
        std::fill(px, px + w, 0xFF000000u);
    }
}

void SparkLayers::gatherReached() {
    const SDL_Rect& box = open_->box;
    std::vector<SDL_Rect>& parts = open_->reached;
    partsAbove_.clear();
    const int rows = static_cast<int>(tiles_.size()) / std::max(1, columns_);
    for (int row = 0; row < rows; ++row) {
        reaching_.clear();
        const std::uint8_t* tiles = tiles_.data() + static_cast<size_t>(row * columns_);
        for (int c = 0; c < columns_;) {
            if (!tiles[c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns_ && tiles[end])
                ++end;
            const SDL_Rect run{c * kTile, row * kTile, (end - c) * kTile, kTile};
            size_t grown = parts.size();
            for (size_t i : partsAbove_)
                if (parts[i].x == run.x && parts[i].w == run.w)
                    grown = i;
            if (grown < parts.size())
                parts[grown].h += kTile;
            else
                parts.push_back(run);
            reaching_.push_back(grown);
            c = end;
        }
        partsAbove_.swap(reaching_);
    }
    // The last tiles of a row or column may reach past the box.
    for (SDL_Rect& r : parts) {
        r.w = std::min(r.w, box.w - r.x);
        r.h = std::min(r.h, box.h - r.y);
    }
}

void SparkLayers::add(SDL_Texture* tex, const SDL_FPoint (&corners)[4], SDL_Color colour) {
    const Texels* t = open_ ? texelsOf(tex) : nullptr;
    if (!t)
        return;
    // Corners truncated to whole pixels, then counted in half pixels.
    SDL_Point d[4];
    for (int i = 0; i < 4; ++i)
        d[i] = {static_cast<int>(corners[i].x) * 2, static_cast<int>(corners[i].y) * 2};
    if (!straight_) {
        addQuad<true>(*t, d, colour, {sum_, sumPitch_, open_->box.x, open_->box.y, open_->box});
        return;
    }
    // Every pixel either triangle may cover.
    const int minX = std::min({d[0].x, d[1].x, d[2].x, d[3].x}) >> 1;
    const int maxX = std::max({d[0].x, d[1].x, d[2].x, d[3].x}) >> 1;
    const int minY = std::min({d[0].y, d[1].y, d[2].y, d[3].y}) >> 1;
    const int maxY = std::max({d[0].y, d[1].y, d[2].y, d[3].y}) >> 1;
    open_->quads.push_back(
        {t, {d[0], d[1], d[2], d[3]}, colour, {minX, minY, maxX - minX + 1, maxY - minY + 1}});
}

template <bool Tiled>
void SparkLayers::addQuad(const Texels& t, const SDL_Point (&d)[4], SDL_Color colour,
                          const Sums& to) {
    // The texture's corners in texels.
    const SDL_Point s[4] = {{0, 0}, {t.w, 0}, {t.w, t.h}, {0, t.h}};
    addTriangle<Tiled>(t, d[0], d[1], d[2], s[0], s[1], s[2], colour, to);
    addTriangle<Tiled>(t, d[0], d[2], d[3], s[0], s[2], s[3], colour, to);
}

template <bool Tiled>
void SparkLayers::addTriangle(const Texels& t, SDL_Point d0, SDL_Point d1, SDL_Point d2,
                              SDL_Point s0, SDL_Point s1, SDL_Point s2, SDL_Color colour,
                              const Sums& to) {
    int area = cross(d0, d1, d2.x, d2.y);
    if (area == 0)
        return;
    // The whole pixels the corners span, within the clip.
    const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    const SDL_Rect& clip = to.clip;
    const int spanX = minX >> 1, spanY = minY >> 1;
    const int left = std::max(spanX, clip.x), top = std::max(spanY, clip.y);
    const int right = std::min(spanX + ((maxX - minX) >> 1), clip.x + clip.w);
    const int bottom = std::min(spanY + ((maxY - minY) >> 1), clip.y + clip.h);
    if (left >= right || top >= bottom)
        return;
    if (rowAlphas_.size() < static_cast<size_t>(right - left))
        rowAlphas_.resize(static_cast<size_t>(right - left));
    // The texture's far edges are its last texels.
    const int sMaxX = std::max({s0.x, s1.x, s2.x}), sMinX = std::min({s0.x, s1.x, s2.x});
    const int sMaxY = std::max({s0.y, s1.y, s2.y}), sMinY = std::min({s0.y, s1.y, s2.y});
    for (SDL_Point* p : {&s0, &s1, &s2}) {
        if (sMaxX > sMinX && p->x == sMaxX)
            --p->x;
        if (sMaxY > sMinY && p->y == sMaxY)
            --p->y;
    }
    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    // Weights at the first pixel's centre and their steps along a row and down a column.
    const int px = left * 2 + 1, py = top * 2 + 1;
    int w0Row = sign * cross(d1, d2, px, py), w1Row = sign * cross(d2, d0, px, py);
    int w2Row = sign * cross(d0, d1, px, py);
    const int w0X = sign * (d1.y - d2.y) * 2, w1X = sign * (d2.y - d0.y) * 2;
    const int w2X = sign * (d0.y - d1.y) * 2;
    const int w0Y = sign * (d2.x - d1.x) * 2, w1Y = sign * (d0.x - d2.x) * 2;
    const int w2Y = sign * (d1.x - d0.x) * 2;
    const int bias0 = topLeft(d1, d2, clockwise) ? 0 : -1;
    const int bias1 = topLeft(d2, d0, clockwise) ? 0 : -1;
    const int bias2 = topLeft(d0, d1, clockwise) ? 0 : -1;
    const std::int64_t su0 = s0.x - s2.x, su1 = s1.x - s2.x, sv0 = s0.y - s2.y, sv1 = s1.y - s2.y;
    const std::int64_t su2 = static_cast<std::int64_t>(s2.x) * area;
    const std::int64_t sv2 = static_cast<std::int64_t>(s2.y) * area;
    // The tint's and the fade's rows of products.
    const auto& times = products().of;
    const Uint8 *byR = times[colour.r], *byG = times[colour.g], *byB = times[colour.b];
    const Uint8* byA = times[colour.a];
    const std::uint64_t tint = tintLanes(colour.r, colour.g, colour.b);
    // The texel at a pixel is (w0 su0 + w1 su1 + su2) / area (and so for v); along a row the
    // numerators grow by a constant step, so quotient and remainder are carried along instead
    // of divided anew.
    const Quotient uStep = Quotient::of(w0X * su0 + w1X * su1, area);
    const Quotient vStep = Quotient::of(w0X * sv0 + w1X * sv1, area);
    const int n = right - left;
    EdgeBound edge0(w0Row + bias0, w0X, w0Y), edge1(w1Row + bias1, w1X, w1Y),
        edge2(w2Row + bias2, w2X, w2Y);
    for (int y = top; y < bottom;
         ++y, w0Row += w0Y, w1Row += w1Y, w2Row += w2Y, edge0.down(), edge1.down(), edge2.down()) {
        // The row's pixels inside all three edges: a run, found from the weights' steps.
        int from = 0, to_ = n;
        edge0.narrow(from, to_);
        edge1.narrow(from, to_);
        edge2.narrow(from, to_);
        if (from >= to_)
            continue;
        const std::int64_t w0 = w0Row + static_cast<std::int64_t>(from) * w0X;
        const std::int64_t w1 = w1Row + static_cast<std::int64_t>(from) * w1X;
        TexelWalk at(Quotient::of(w0 * su0 + w1 * su1 + su2, area),
                     Quotient::of(w0 * sv0 + w1 * sv1 + sv2, area), uStep, vStep, area, t.w);
        if constexpr (Tiled) {
            // The tiles the run lies in, cleared as they are first reached.
            const int row = (y - to.y) / kTile;
            const std::uint8_t* tiles =
                tiles_.data() + static_cast<size_t>(row) * static_cast<size_t>(columns_);
            for (int c = (left + from - to.x) / kTile; c <= (left + to_ - 1 - to.x) / kTile; ++c)
                if (!tiles[c])
                    clearTile(c, row);
        }
        Uint32* out = to.pixels + static_cast<size_t>(y - to.y) * to.pitch +
                      static_cast<size_t>(left + from - to.x);
        if (t.white) {
            // A white texel tinted is the tint itself.
            // The row's alphas first, then their sums: each loop's values stay in registers.
            const Uint8* alphas = t.alphas.data();
            Uint8* const rowAlphas = rowAlphas_.data();
            const int count = to_ - from;
            for (int k = 0; k < count; ++k, at.next())
                rowAlphas[k] = alphas[at.index];
            for (int k = 0; k < count; ++k) {
                const Uint32 alpha = rowAlphas[k];
                if (alpha == 0) // adds nothing
                    continue;
                out[k] = addSaturated(out[k], tinted(tint, byA[alpha]));
            }
            continue;
        }
        const Uint32* texels = t.pixels.data();
        for (Uint32* const last = out + (to_ - from); out != last; ++out, at.next()) {
            const Uint32 texel = texels[at.index];
            if (texel >> 24 == 0) // adds nothing
                continue;
            // Tinted and faded, then multiplied by its alpha, as SDL adds a copy (by 255 the
            // product is the byte itself, as SDL's step skipped for an opaque texel leaves it).
            const Uint8* byAlpha = times[byA[texel >> 24]];
            *out =
                addSaturated(*out, static_cast<Uint32>(byAlpha[byR[(texel >> 16) & 0xFF]]) << 16 |
                                       static_cast<Uint32>(byAlpha[byG[(texel >> 8) & 0xFF]]) << 8 |
                                       byAlpha[byB[texel & 0xFF]]);
        }
    }
}

void SparkLayers::end() {
    if (!open_)
        return;
    if (!straight_) {
        gatherReached();
        SDL_UnlockTexture(open_->texture.get());
        sum_ = nullptr;
    }
    open_->made = true;
    open_ = nullptr;
}

void SparkLayers::draw(size_t run) {
    const auto it = layers_.find(run);
    if (it == layers_.end() || !it->second.made)
        return;
    const Layer& l = it->second;
    if (straight_) {
        drawStraight(l);
        return;
    }
    SDL_SetTextureColorMod(l.texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(l.texture.get(), 255);
    // Only the parts within the clip rectangle (a damaged area) are sent.
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = clip.w > 0 && clip.h > 0;
    for (const SDL_Rect& r : l.reached) {
        const SDL_Rect to{l.box.x + r.x, l.box.y + r.y, r.w, r.h};
        SDL_Rect in;
        if (!clipped || SDL_IntersectRect(&to, &clip, &in))
            SDL_RenderCopy(renderer_, l.texture.get(), &r, &to);
    }
}

void SparkLayers::drawStraight(const Layer& l) {
    SDL_Rect clip{0, 0, 0, 0}, in;
    SDL_RenderGetClipRect(renderer_, &clip);
    const SDL_Rect whole{0, 0, straight_->w, straight_->h};
    if (clip.w <= 0 || clip.h <= 0)
        clip = whole;
    if (!SDL_IntersectRect(&clip, &l.box, &in) || !SDL_IntersectRect(&in, &whole, &clip))
        return;
    // What the renderer was asked to draw before lands in the pixels first.
    SDL_RenderFlush(renderer_);
    const bool locked = SDL_MUSTLOCK(straight_);
    if (locked && SDL_LockSurface(straight_) != 0)
        return;
    const Sums to{static_cast<Uint32*>(straight_->pixels),
                  static_cast<size_t>(straight_->pitch) / 4, 0, 0, clip};
    for (const Quad& q : l.quads)
        if (SDL_HasIntersection(&q.bounds, &clip))
            addQuad<false>(*q.texels, q.d, q.colour, to);
    if (locked)
        SDL_UnlockSurface(straight_);
}

} // namespace six
