// The kept picture's texture, made when the output outgrows it.
#include "platform/draw/KeptPicture.h"

namespace six {

KeptPicture::Fit KeptPicture::fit(int w, int h) {
    if (!works_)
        return Fit::None;
    if (texture_ && w_ >= w && h_ >= h)
        return Fit::Kept;
    const auto roomy = [](int n) { return (n + 255) / 256 * 256; };
    texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     roomy(w), roomy(h)));
    if (!texture_) {
        works_ = false;
        return Fit::None;
    }
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    w_ = roomy(w);
    h_ = roomy(h);
    return Fit::Made;
}

} // namespace six
