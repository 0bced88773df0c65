// Turned copies of image textures, kept where the renderer turns an image pixel by pixel at
// every draw (SDL's software renderer); the least recently used go when there are many.
#pragma once

#include "platform/sdl/SdlHandles.h"

#include <cstdint>
#include <map>
#include <utility>

namespace six {

class TurnedTextures {
public:
    explicit TurnedTextures(SDL_Renderer* renderer);

    // Whether turned copies are kept (until one cannot be made).
    bool kept() const { return keep_; }
    // The texture turned counterclockwise by `turn` degrees (rounded to whole ones), made when
    // needed; nullptr when it cannot be. `rasters` is the image cache's count of replacements:
    // new rasters make new textures, perhaps where old ones were, so the kept ones go.
    SDL_Texture* get(SDL_Texture* tex, double turn, int rasters);

    // The most copies kept.
    static constexpr size_t kMostTurned = 384;

private:
    // A copy of the texture turned by whole degrees; nullptr when it cannot be made (and none
    // are kept from then on when the renderer will not draw into it).
    TexturePtr make(SDL_Texture* tex, int degrees);

    struct Turned {
        TexturePtr texture;
        std::uint64_t used = 0;
    };
    SDL_Renderer* renderer_;
    bool keep_ = false;
    std::map<std::pair<SDL_Texture*, int>, Turned> turned_;
    int madeFor_ = -1; // the image cache's replacements when they were made
    std::uint64_t clock_ = 0;
};

} // namespace six
