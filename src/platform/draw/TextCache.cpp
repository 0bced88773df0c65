// Text rasterization through SDL_ttf, cached per font and text.
#include "platform/draw/TextCache.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace six {

// Turns text into textures and keeps them in a map, so a string is rasterized once and then looked
// up. Fonts are opened at a pixel size that includes the output scale, so a new scale reopens them
// and empties the map. Each lookup stamps its entry with the frame counter, which endFrame()
// advances and compares to drop stale ones.
TextCache::TextCache(SDL_Renderer* renderer, const FontSet& fonts, double outputScale)
    : renderer_(renderer), fontSet_(fonts), outputScale_(outputScale) {
    openFonts();
}

void TextCache::openFonts() {
    for (size_t i = 0; i < fonts_.size(); ++i) {
        const auto& file = fontSet_.files[i];
        // A size of 16 at scale 1.25 opens at 20; a tiny scale still gives 1.
        const int points =
            std::max(1, static_cast<int>(std::lround(fontSet_.choices[i].size * outputScale_)));
        FontPtr f(TTF_OpenFont(file.string().c_str(), points));
        if (!f)
            throw std::runtime_error("cannot open the font file " + file.string() + ": " +
                                     TTF_GetError());
        fonts_[i] = std::move(f);
    }
}

void TextCache::setOutputScale(double scale) {
    if (std::abs(scale - outputScale_) < 1e-9)
        return;
    outputScale_ = scale;
    entries_.clear();
    openFonts();
}

const TextCache::Entry& TextCache::get(Font font, const std::string& text) {
    auto key = std::make_pair(font, text);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        if (!text.empty()) {
            SurfacePtr s(TTF_RenderUTF8_Blended(fonts_[static_cast<size_t>(font)].get(),
                                                text.c_str(), SDL_Color{255, 255, 255, 255}));
            if (s) {
                e.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
                e.w = s->w;
                e.h = s->h;
                if (e.texture)
                    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
            }
            ++renders_;
        }
        // A failed render is stored too, with no texture, so it is not tried again at every draw.
        it = entries_.emplace(std::move(key), std::move(e)).first;
    }
    it->second.lastUsed = now_;
    return it->second;
}

void TextCache::endFrame() {
    ++now_;
    if (now_ < kKeepFrames)
        return;
    // An entry last used at frame 10 survives frame 130 (10 + 120 is not below 130) and goes at
    // 131.
    std::erase_if(entries_,
                  [&](const auto& kv) { return kv.second.lastUsed + kKeepFrames < now_; });
}

} // namespace six
