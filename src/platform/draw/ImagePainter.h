// Draws single items of the table onto an SDL renderer at the letterbox it is shown, and says
// which output pixels each would cover.
#pragma once

#include "platform/draw/FontSet.h"
#include "platform/draw/SparkLayers.h"
#include "platform/draw/TextCache.h"
#include "platform/draw/TurnedTextures.h"
#include "platform/raster/ImageCache.h"
#include "runtime/DrawList.h"
#include "runtime/Letterbox.h"

#include <vector>

namespace six {

// Images are placed by their origins, turned counterclockwise, scaled and faded; sparks tinted
// and, when asked, added onto what lies below; texts centred on their x, tinted from white
// textures and narrowed to their font's widest text.
class ImagePainter {
public:
    // `box` is the letterbox the picture is drawn for, followed as it changes.
    ImagePainter(SDL_Renderer* renderer, const ImageManifest& images, ImageCache& cache,
                 TextCache& texts, const FontSet& fonts, const Letterbox& box);

    // Whether every texture is made at the output scale before it is drawn (screenshots and
    // tests), rather than drawn from what there is, scaled.
    void setExact(bool exact) { exact_ = exact; }
    bool exact() const { return exact_; }

    // One image, moved by (offsetX, offsetY) output pixels (drawn into a layer).
    void drawImage(const ImageDraw& d, double offsetX = 0, double offsetY = 0);
    void drawParticle(const ParticleDraw& p);
    // Sparks of one shape and blending go to the GPU as one list of triangles.
    void drawParticles(const ParticleDraw* first, size_t count);
    // A run of added sparks summed into its layer over `box` (output pixels), in a present;
    // false when the layer cannot be made.
    bool laySparks(SparkLayers& layers, size_t run, const ParticleDraw* first, size_t count,
                   const SDL_Rect& box);
    void drawText(const DrawList::Text& t);

    // Whether drawImage(d) would copy its texture at its own size onto whole pixels, unturned,
    // all of it within `within`: such a draw gives the same pixels however the output is clipped.
    bool copiesWhole(const ImageDraw& d, const SDL_Rect& within);

    // The output pixels an item covers, whole pixels outward.
    SDL_Rect bounds(const ImageDraw& d) const;
    SDL_Rect textBounds(const DrawList::Text& t);
    SDL_Rect particleBounds(const ParticleDraw& p) const;

private:
    // An image drawn from its kept turned copy; false when there is none to draw from.
    // Copies a texture unturned onto dst; in a present, at its own size on whole pixels when dst
    // is less than a pixel off it (SDL's software renderer would stretch the whole texture,
    // through copies of its own, for the odd pixel of a truncated size).
    void copy(SDL_Texture* tex, const SDL_FRect& dst);
    // Whether dst is the texture at its own size, less than a pixel off (in a present); if so,
    // the whole pixels it is copied to.
    bool atOwnSize(SDL_Texture* tex, const SDL_FRect& dst, SDL_Rect* whole) const;
    // Where a texture goes: its origin on the table point (x, y), scaled by kx and ky.
    SDL_FRect placeOf(const ImageInfo& info, double x, double y, double kx, double ky,
                      double offsetX = 0, double offsetY = 0) const;
    bool drawTurned(SDL_Texture* tex, const ImageDraw& d, double turn, double offsetX,
                    double offsetY);
    // One image texture with its origin on the table point (x, y), scaled by kx and ky (table
    // scale included), turned counterclockwise by angle degrees, tinted and faded.
    void drawTexture(SDL_Texture* tex, const ImageInfo& info, double x, double y, double kx,
                     double ky, double angle, Color tint, double alpha, SDL_BlendMode blend,
                     double offsetX = 0, double offsetY = 0);
    SDL_Rect boundsOf(const ImageDraw& d, double scaleX, double scaleY) const;
    SDL_Rect textRect(const DrawList::Text& t, const TextCache::Entry& e) const;
    // One spark's corners as SDL draws them, from the top left on.
    void sparkCorners(const ParticleDraw& p, SDL_Vertex (&out)[4]) const;
    // Adds one spark's two triangles to the batch.
    void batchParticle(const ParticleDraw& p);

    SDL_Renderer* renderer_;
    const ImageManifest& images_;
    ImageCache& cache_;
    TextCache& texts_;
    const FontSet& fonts_;
    const Letterbox& box_;
    bool exact_ = true;
    TurnedTextures turned_;
    std::vector<SDL_Vertex> vertices_; // a batch of sparks
    std::vector<int> indices_;
};

} // namespace six
