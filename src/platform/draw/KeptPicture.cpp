// The kept picture's texture, made when the output outgrows it.
#include "platform/draw/KeptPicture.h"

namespace six {

KeptPicture::Fit KeptPicture::fit(int w, int h) {
    if (!works_)
        return Fit::None;
    if (texture_ && w_ >= w && h_ >= h)
        return Fit::Kept;
    // The first is made at the output's size (a window that never changes size needs no
    // more), a larger one with room to spare.
    const bool first = !texture_;
    const auto roomy = [first](int n) { return first ? n : (n + 255) / 256 * 256; };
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
