// The picture kept from present to present in a texture of the output's size, so that a present
// draws only what changed into it and copies the whole out.
#pragma once

#include "platform/sdl/SdlHandles.h"

namespace six {

// The first texture is made at the output's size; one made for a larger output has room to
// spare, so that resizing does not make one at every size.
class KeptPicture {
public:
    explicit KeptPicture(SDL_Renderer* renderer)
        : renderer_(renderer), works_(SDL_RenderTargetSupported(renderer) == SDL_TRUE) {}

    // Whether the renderer can keep one (until making one fails).
    bool works() const { return works_; }
    // What fit() found.
    enum class Fit { None, Kept, Made };
    // A texture of at least w x h: the kept one, or a new one (whose pixels are all to draw),
    // or none when it cannot be made.
    Fit fit(int w, int h);
    SDL_Texture* texture() const { return texture_.get(); }

private:
    SDL_Renderer* renderer_;
    bool works_;
    TexturePtr texture_;
    int w_ = 0, h_ = 0;
};

} // namespace six
