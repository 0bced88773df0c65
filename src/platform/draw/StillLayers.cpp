// The layers of still images, premultiplied: shown as they are where the renderer blends them
// so, and elsewhere (SDL's software renderer) through a straight copy read back from them.
#include "platform/draw/StillLayers.h"

#include "platform/draw/Rects.h"

#include <algorithm>
#include <cmath>

namespace six {

namespace {

// "Over" for premultiplied colours.
const SDL_BlendMode kPremultiplied = SDL_ComposeCustomBlendMode(
    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

// Drawing onto transparent pixels leaves colours multiplied by their alpha; SDL blends straight
// colours, so a layer's pixels are divided back before it is shown.
void unpremultiply(Uint32* px, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const Uint32 v = px[i];
        const Uint32 a = v >> 24;
        if (a == 255)
            continue;
        if (a == 0) {
            px[i] = 0;
            continue;
        }
        auto straight = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
        px[i] = (a << 24) | (straight((v >> 16) & 0xFF) << 16) | (straight((v >> 8) & 0xFF) << 8) |
                straight(v & 0xFF);
    }
}

} // namespace

StillLayers::StillLayers(SDL_Renderer* renderer, ImagePainter& painter, const ImageCache& cache,
                         const Letterbox& box, const SDL_Rect& table)
    : renderer_(renderer), painter_(painter), cache_(cache), box_(box), table_(table),
      works_(SDL_RenderTargetSupported(renderer) == SDL_TRUE) {}

StillLayers::Layer& StillLayers::layerFor(const ImageDraw& first) {
    // (A run drawn in several damaged areas of one present finds its layer each time.)
    for (Layer& l : layers_)
        if (!l.drawn.empty() && l.drawn.front().source == first.source)
            return l;
    for (Layer& l : layers_)
        if (!l.used && l.drawn.empty())
            return l;
    return layers_.emplace_back();
}

void StillLayers::release() {
    for (Layer& l : layers_) {
        if (!l.used) {
            l.target.reset();
            l.shown.reset();
            l.drawn.clear();
            l.rasters = -1;
            l.sparse = false;
        }
        l.used = false;
    }
}

bool StillLayers::draw(const ImageDraw* first, size_t count, const SDL_Rect* area, bool sizeSettled,
                       SDL_Texture* target) {
    target_ = target;
    Layer& l = layerFor(*first);
    l.used = true;
    // (Judged before the layer is brought to this box: a layer remade now is still shown
    // through the scaled copy.)
    const bool sameBox =
        l.at.scale == box_.scale && l.at.offsetX == box_.offsetX && l.at.offsetY == box_.offsetY;
    // A sparse run stays so while it is the same run at the same size.
    if (l.sparse && sameBox && l.drawn.size() == count &&
        std::equal(l.drawn.begin(), l.drawn.end(), first))
        return false;
    if (!bring(l, first, count, sameBox, sizeSettled)) {
        if (l.sparse)
            return false;
        for (size_t i = 0; i < count; ++i)
            painter_.drawImage(first[i]);
        return true;
    }
    SDL_Rect in;
    if (l.box.w <= 0 || l.box.h <= 0 || (area && !SDL_IntersectRect(&l.box, area, &in)))
        return true;
    SDL_Texture* shown = l.shown ? l.shown.get() : l.target.get();
    if (sameBox) {
        SDL_RenderCopy(renderer_, shown, nullptr, &l.box);
        return true;
    }
    // Drawn for another size: scaled onto this one.
    const double k = box_.scale / l.at.scale;
    const SDL_FRect dst{static_cast<float>((l.box.x - l.at.offsetX) * k + box_.offsetX),
                        static_cast<float>((l.box.y - l.at.offsetY) * k + box_.offsetY),
                        static_cast<float>(l.box.w * k), static_cast<float>(l.box.h * k)};
    SDL_RenderCopyF(renderer_, shown, nullptr, &dst);
    return true;
}

bool StillLayers::bring(Layer& l, const ImageDraw* first, size_t count, bool sameBox,
                        bool sizeSettled) {
    const size_t had = l.drawn.size();
    const bool same = had > 0 && had <= count && std::equal(l.drawn.begin(), l.drawn.end(), first);
    const bool current = sameBox && l.rasters == cache_.replacements();
    // While the size settles or new rasters come in, a layer of the same run serves as it is.
    const bool waiting = !sizeSettled || !cache_.settled();
    bool ok = false;
    if (l.sparse) // judged again, whole
        ok = false;
    else if (same && had == count && (current || waiting))
        ok = true;
    else if (same && sameBox && (current || waiting))
        ok = addTo(l, first + had, count - had);
    return ok || remake(l, first, count);
}

bool StillLayers::remake(Layer& l, const ImageDraw* first, size_t count) {
    SDL_Rect area{0, 0, 0, 0};
    // The table's pixels the images cover, counted once for each image over them.
    long long covered = 0;
    for (size_t i = 0; i < count; ++i) {
        const SDL_Rect b = painter_.bounds(first[i]);
        area = unite(area, b);
        SDL_Rect on;
        if (SDL_IntersectRect(&b, &table_, &on))
            covered += static_cast<long long>(on.w) * on.h;
    }
    // Room around the run for chips that come to rest on top of it later.
    const int pad = static_cast<int>(std::lround(64 * box_.scale));
    area = {area.x - pad, area.y - pad, area.w + 2 * pad, area.h + 2 * pad};
    SDL_Rect clipped{0, 0, 0, 0};
    SDL_IntersectRect(&area, &table_, &clipped);
    l.drawn.assign(first, first + count);
    l.at = box_;
    l.rasters = cache_.replacements();
    // A layer is blended whole wherever it is drawn: it pays only where its images, drawn one
    // by one, would blend more pixels than its box holds (a pile of chips, not the table's few
    // scattered images with room around them).
    l.sparse = covered < static_cast<long long>(clipped.w) * clipped.h;
    if (l.sparse) {
        l.target.reset();
        l.shown.reset();
        l.box = {0, 0, 0, 0};
        return false;
    }
    if (clipped.w <= 0 || clipped.h <= 0) {
        l.box = {0, 0, 0, 0};
        return true;
    }
    if ((!l.target || l.box.w != clipped.w || l.box.h != clipped.h) &&
        !makeTextures(l, clipped.w, clipped.h))
        return false;
    l.box = clipped;
    if (!drawInto(l, first, count, clipped, true)) {
        l = Layer{};
        return false;
    }
    return true;
}

bool StillLayers::makeTextures(Layer& l, int w, int h) {
    // A layer this present has not drawn from so far has its run changed, most likely for good
    // (the next release() gives its textures up): textures of this size serve the new run, rather
    // than a layer's worth more held to the end of the present. Should its run be drawn after
    // all, it is made anew, as any layer without textures is.
    for (Layer& spare : layers_)
        if (&spare != &l && !spare.used && spare.target && spare.box.w == w && spare.box.h == h &&
            !spare.shown == blendPremultiplied_) {
            l.target = std::move(spare.target);
            l.shown = std::move(spare.shown);
            spare = Layer{};
            return true;
        }
    // The old ones go before the new are made.
    l.target.reset();
    l.shown.reset();
    l.target.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    blendPremultiplied_ = blendPremultiplied_ && l.target &&
                          SDL_SetTextureBlendMode(l.target.get(), kPremultiplied) == 0;
    if (!blendPremultiplied_) {
        l.shown.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
        if (l.shown)
            SDL_SetTextureBlendMode(l.shown.get(), SDL_BLENDMODE_BLEND);
    }
    if (!l.target || (!blendPremultiplied_ && !l.shown)) {
        works_ = false;
        l = Layer{};
        return false;
    }
    return true;
}

bool StillLayers::addTo(Layer& l, const ImageDraw* first, size_t count) {
    SDL_Rect area{0, 0, 0, 0};
    for (size_t i = 0; i < count; ++i)
        area = unite(area, painter_.bounds(first[i]));
    SDL_Rect clipped{0, 0, 0, 0};
    SDL_IntersectRect(&area, &table_, &clipped);
    if (clipped.w > 0 && clipped.h > 0 && !inside(clipped, l.box))
        return false; // beyond the layer: made anew
    l.drawn.insert(l.drawn.end(), first, first + count);
    if (clipped.w <= 0 || clipped.h <= 0)
        return true;
    return drawInto(l, first, count, clipped, false);
}

bool StillLayers::drawInto(Layer& l, const ImageDraw* first, size_t count, const SDL_Rect& area,
                           bool clear) {
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer_, &clip);
    const auto restore = [&] {
        SDL_SetRenderTarget(renderer_, target_);
        SDL_RenderSetClipRect(renderer_, clip.w > 0 ? &clip : nullptr);
    };
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_SetRenderTarget(renderer_, l.target.get()) != 0) {
        works_ = false;
        restore();
        return false;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (clear) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    }
    for (size_t i = 0; i < count; ++i)
        painter_.drawImage(first[i], -l.box.x, -l.box.y);
    if (!l.shown) {
        restore();
        ++drawings_;
        return true;
    }
    const bool read = readBack(l, area);
    restore();
    if (!read) {
        works_ = false;
        return false;
    }
    ++drawings_;
    return true;
}

bool StillLayers::readBack(Layer& l, const SDL_Rect& area) {
    // Read back a band of rows at a time: neither this buffer nor the one SDL reads through
    // grows past a band, however large the layer (a page's heap keeps whatever it once held).
    const SDL_Rect local{area.x - l.box.x, area.y - l.box.y, area.w, area.h};
    bool read = true;
    for (int y = 0; read && y < local.h; y += kReadRows) {
        const SDL_Rect band{local.x, local.y + y, local.w, std::min(kReadRows, local.h - y)};
        const size_t n = static_cast<size_t>(band.w) * static_cast<size_t>(band.h);
        if (pixels_.size() < n)
            pixels_.resize(n);
        // (Updating the shown texture leaves the layer the target being read.)
        read = SDL_RenderReadPixels(renderer_, &band, SDL_PIXELFORMAT_ARGB8888, pixels_.data(),
                                    band.w * 4) == 0;
        if (read) {
            unpremultiply(pixels_.data(), n);
            SDL_UpdateTexture(l.shown.get(), &band, pixels_.data(), band.w * 4);
        }
    }
    return read;
}

} // namespace six
