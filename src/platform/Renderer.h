// Draws a frame's draw list onto an SDL renderer: the table letterboxed into the output, images
// placed by their origins, rotated counterclockwise, scaled and faded; sparks tinted and, when
// asked, added onto what lies below; texts centred on their x, tinted from white textures and
// narrowed to their font's widest text.
#pragma once

#include "platform/FontSet.h"
#include "platform/ImageCache.h"
#include "platform/TextCache.h"
#include "runtime/DrawList.h"
#include "runtime/Letterbox.h"

#include <filesystem>

namespace six {

class Renderer {
public:
    // Loads every image and both fonts; throws std::runtime_error naming a missing or broken
    // file.
    Renderer(SDL_Renderer* renderer, const ImageManifest& images,
             const std::filesystem::path& assetsDir, const FontSet& fonts, double tableW,
             double tableH);

    // Fills the bars with the table's frame, darkened, and draws the list into the letterboxed
    // table.
    void render(const DrawList& list, int outputW, int outputH);

    const Letterbox& letterbox() const { return box_; }
    const ImageCache& imageCache() const { return imagesCache_; }
    const TextCache& textCache() const { return texts_; }

private:
    void setOutput(int outputW, int outputH);
    void drawImage(const ImageDraw& d);
    void drawParticle(const ParticleDraw& p);
    // One image texture with its origin on the table point (x, y), scaled by kx and ky (table
    // scale included), turned counterclockwise by angle degrees, tinted and faded.
    void drawTexture(SDL_Texture* tex, const ImageInfo& info, double x, double y, double kx,
                     double ky, double angle, Color tint, double alpha, SDL_BlendMode blend);
    void drawText(const DrawList::Text& t);

    SDL_Renderer* renderer_;
    const ImageManifest& images_;
    ImageCache imagesCache_;
    TextCache texts_;
    const FontSet& fonts_;
    double tableW_, tableH_;
    Letterbox box_;
    ImageId backdrop_; // the table, whose frame fills the bars
};

} // namespace six
