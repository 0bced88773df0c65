// The kept turned textures: an LRU of copies made through a render target.
#include "platform/draw/TurnedTextures.h"

#include "runtime/Geometry.h"
#include "runtime/PortableMath.h"

#include <cmath>
#include <string_view>

namespace six {

// Draws a texture rotated into a target texture of its own and hands that copy out for later draws
// at the same angle. get() looks up source pointer and whole degrees, stamps hits with a growing
// clock, and on a miss makes room before calling make(). The pointer it returns belongs to the
// map, so it lasts only until that copy is evicted or the raster count changes.
TurnedTextures::TurnedTextures(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    keep_ = SDL_RenderTargetSupported(renderer) == SDL_TRUE &&
            SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software";
}

SDL_Texture* TurnedTextures::get(SDL_Texture* tex, double turn, int rasters) {
    if (madeFor_ != rasters) {
        turned_.clear();
        madeFor_ = rasters;
    }
    // 359.6 rounds to 360 and becomes 0; a negative turn keeps its sign, so -90 and 270 are
    // separate copies.
    const int degrees = static_cast<int>(std::lround(turn)) % 360;
    const auto key = std::make_pair(tex, degrees);
    ++clock_;
    if (auto it = turned_.find(key); it != turned_.end()) {
        it->second.used = clock_;
        return it->second.texture.get();
    }
    if (turned_.size() >= kMostTurned) {
        auto oldest = turned_.begin();
        for (auto it = turned_.begin(); it != turned_.end(); ++it)
            if (it->second.used < oldest->second.used)
                oldest = it;
        turned_.erase(oldest);
    }
    TexturePtr made = make(tex, degrees);
    if (!made)
        return nullptr;
    SDL_Texture* out = made.get();
    turned_.emplace(key, Turned{std::move(made), clock_});
    return out;
}

TexturePtr TurnedTextures::make(SDL_Texture* tex, int degrees) {
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    const double r = degToRad(degrees);
    // The box around the turned image, with two pixels to spare: 100 by 50 at 30 degrees needs
    // 111.6 by 93.3, so 114 by 96.
    const int tw =
        static_cast<int>(std::ceil(w * std::abs(math::cos(r)) + h * std::abs(math::sin(r)))) + 2;
    const int th =
        static_cast<int>(std::ceil(w * std::abs(math::sin(r)) + h * std::abs(math::cos(r)))) + 2;
    TexturePtr made(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th));
    if (!made)
        return nullptr;
    SDL_Texture* const was = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer_, &clip);
    bool ok = SDL_SetRenderTarget(renderer_, made.get()) == 0;
    if (ok) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Copied as it is, turned: the same pixels as a turned draw would blend.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        // A tint left from an earlier draw would be baked into the copy.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        const SDL_FRect dst{static_cast<float>(tw - w) / 2, static_cast<float>(th - h) / 2,
                            static_cast<float>(w), static_cast<float>(h)};
        // SDL turns clockwise for positive angles, hence the minus; the null centre means the
        // middle of dst.
        ok =
            SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -degrees, nullptr, SDL_FLIP_NONE) == 0;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    // Reached on failure too, so the earlier target and clip come back either way; an empty clip
    // means clipping was off.
    SDL_SetRenderTarget(renderer_, was);
    SDL_RenderSetClipRect(renderer_, clip.w > 0 ? &clip : nullptr);
    if (!ok) {
        keep_ = false; // the renderer will not draw into one: none are kept from now on
        return nullptr;
    }
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    return made;
}

} // namespace six
