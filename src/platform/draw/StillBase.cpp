// The still base: the table's image and the still images over it, over black, drawn whole for
// the output's size, copied from.
#include "platform/draw/StillBase.h"

#include <algorithm>

namespace six {

// The copy is reused while everything it was drawn from is unchanged, and remade otherwise, also
// after release(). One failed remake sets failed_, and from then on calls return false at once.
bool StillBase::draw(const ImageDraw* first, size_t count, const SDL_Rect& table, int w, int h,
                     const SDL_Rect& area) {
    if (failed_)
        return false;
    // The counts are compared before std::equal runs, which would otherwise read past the end of a
    // shorter drawn_.
    const bool same = texture_ && count == drawn_.size() &&
                      std::equal(first, first + count, drawn_.begin()) && table.x == table_.x &&
                      table.y == table_.y && table.w == table_.w && table.h == table_.h &&
                      w == w_ && h == h_ && rasters_ == cache_.replacements();
    if (!same && !remake(first, count, table, w, h)) {
        failed_ = true;
        texture_.reset();
        return false;
    }
    // Source and destination are one rectangle because the copy has the output's size, so nothing
    // is scaled.
    SDL_RenderCopy(renderer_, texture_.get(), &area, &area);
    return true;
}

bool StillBase::remake(const ImageDraw* first, size_t count, const SDL_Rect& table, int w, int h) {
    // New images, table or rasters alone are redrawn into the texture already held; only another
    // size or a released texture needs a new one.
    if (!texture_ || w != w_ || h != h_) {
        texture_.reset(SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, w, h));
        if (!texture_ || SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE) != 0)
            return false;
    }
    SDL_Texture* const was = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer_, &clip);
    bool ok = SDL_SetRenderTarget(renderer_, texture_.get()) == 0;
    if (ok) {
        // As a damaged area is drawn: black, then the images, within the table.
        SDL_RenderSetClipRect(renderer_, &table);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &table);
        for (size_t i = 0; i < count; ++i)
            painter_.drawImage(first[i]);
    }
    // The switch back stands left of && so that it runs even when ok is already false.
    ok = SDL_SetRenderTarget(renderer_, was) == 0 && ok;
    SDL_RenderSetClipRect(renderer_, clip.w > 0 ? &clip : nullptr);
    drawn_.assign(first, first + count);
    table_ = table;
    w_ = w;
    h_ = h;
    rasters_ = cache_.replacements();
    return ok;
}

} // namespace six
