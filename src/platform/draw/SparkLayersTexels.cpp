// The spark layers' texels: a spark texture's pixels read back once through a render target, and
// a white shape's alphas kept alone.
#include "platform/draw/SparkLayers.h"

#include <algorithm>

namespace six {

// The map entry is made before the read, so a failure leaves one with empty pixels, and later
// calls for that texture return null at once without another try. Entries of a std::map do not
// move when others are added, so the pointer returned stays good for as long as its entry is kept.
const SparkLayers::Texels* SparkLayers::texelsOf(SDL_Texture* tex) {
    if (auto it = texels_.find(tex); it != texels_.end())
        return it->second.pixels.empty() ? nullptr : &it->second;
    Texels& t = texels_[tex];
    if (SDL_QueryTexture(tex, nullptr, nullptr, &t.w, &t.h) != 0 || t.w <= 0 || t.h <= 0)
        return nullptr;
    TexturePtr copy(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, t.w, t.h));
    if (!copy)
        return nullptr;
    SDL_Texture* const was = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(tex, &blend);
    bool ok = SDL_SetRenderTarget(renderer_, copy.get()) == 0;
    if (ok) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Copied as it is, pixel for pixel.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        const SDL_Rect whole{0, 0, t.w, t.h};
        t.pixels.resize(static_cast<size_t>(t.w) * static_cast<size_t>(t.h));
        ok = SDL_RenderCopy(renderer_, tex, nullptr, &whole) == 0 &&
             SDL_RenderReadPixels(renderer_, &whole, SDL_PIXELFORMAT_ARGB8888, t.pixels.data(),
                                  t.w * 4) == 0;
        SDL_SetTextureBlendMode(tex, blend);
    }
    SDL_SetRenderTarget(renderer_, was);
    // With no clip set, SDL reports an empty rectangle, so a width of 0 is put back as no clip at
    // all.
    SDL_RenderSetClipRect(renderer_, clip.w > 0 ? &clip : nullptr);
    if (!ok) {
        t.pixels.clear();
        return nullptr;
    }
    // A texel of alpha 0 adds nothing whatever its colour, so it does not stop a shape from
    // counting as white: 0x80FFFFFF and 0x00000000 both pass, while a single 0x80FF0000 leaves the
    // texture with its full pixels only.
    t.white = std::all_of(t.pixels.begin(), t.pixels.end(),
                          [](Uint32 p) { return p >> 24 == 0 || (p & 0xFFFFFFu) == 0xFFFFFFu; });
    if (t.white) {
        t.alphas.resize(t.pixels.size());
        std::transform(t.pixels.begin(), t.pixels.end(), t.alphas.begin(),
                       [](Uint32 p) { return static_cast<Uint8>(p >> 24); });
    }
    return &t;
}

} // namespace six
