// Draws the table onto an SDL renderer: the table letterboxed into the output (the bars filled
// with its frame, darkened), images placed by their origins, rotated counterclockwise, scaled and
// faded; sparks tinted and, when asked, added onto what lies below; texts centred on their x,
// tinted from white textures and narrowed to their font's widest text.
//
// The window's presents draw between the last two logic frames, and draw each long run of
// images that lay still since the last frame (the chips resting on the squares) from a layer
// made once, in one copy, re-made only when the run changes (added to when chips arrive on top).
// A new output size is drawn at once from the textures there are, scaled; it is rasterized anew
// in the background once the size has not changed for a moment.
#pragma once

#include "platform/draw/FontSet.h"
#include "platform/draw/FrameDamage.h"
#include "platform/draw/TextCache.h"
#include "platform/raster/ImageCache.h"
#include "runtime/DrawList.h"
#include "runtime/FrameBlend.h"
#include "runtime/Letterbox.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace six {

class Renderer {
public:
    // Rasterizes every image at the output's scale (in parallel) and opens both fonts at it;
    // throws std::runtime_error naming a missing or broken file.
    Renderer(SDL_Renderer* renderer, const ImageManifest& images,
             const std::filesystem::path& assetsDir, const FontSet& fonts, double tableW,
             double tableH, int outputW, int outputH);
    // The same, with the images' rasterization already started (ImageCache::start), so that
    // it runs while the window and its renderer are made.
    Renderer(SDL_Renderer* renderer, std::unique_ptr<ImageCache> started,
             const ImageManifest& images, const FontSet& fonts, double tableW, double tableH,
             int outputW, int outputH);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Fills the bars and draws the list into the letterboxed table exactly as it says, every
    // texture at the output's scale (screenshots and tests).
    void render(const DrawList& list, int outputW, int outputH);
    // One present of the window: the newest logic frame with each image a fraction t of the way
    // from the frame before; `now` (seconds, any steady clock) times the settling of a new size.
    void present(FrameBlend& frames, double t, int outputW, int outputH, double now);
    // Whether the next present would draw something new although the table has not changed: a
    // new output size, rasters come in, or a size that has settled. Takes in finished rasters.
    bool wantsPresent(int outputW, int outputH, double now);
    // Seconds from now until wantsPresent may turn true of itself (a size settling, rasters in
    // the making); a large number when nothing is pending.
    double untilWanted(double now) const;
    // Whether a present can draw the whole picture: in the page, not before the first rasters
    // have come from the page's workers (the loading screen covers the table until then).
    bool ready() const { return imagesCache_->ready(); }

    // A size is settled after this long without another.
    static constexpr double kSettleSeconds = 0.15;
    // Runs of still images shorter than this are drawn one by one.
    static constexpr size_t kMinLayerRun = 12;

    // Where the table is on the output now (while a new size settles, the picture drawn for the
    // old one is shown scaled there).
    const Letterbox& letterbox() const { return shown_; }
    const ImageCache& imageCache() const { return *imagesCache_; }
    const TextCache& textCache() const { return texts_; }
    // Layers re-made and added to so far (each a drawing of its run).
    int layerDrawings() const { return layerDrawings_; }

private:
    struct Layer {
        TexturePtr target; // premultiplied, as drawing onto transparent pixels leaves it
        // The same, straight, as SDL blends it; none where the renderer blends the target's
        // premultiplied pixels itself (all but SDL's software renderer).
        TexturePtr shown;
        SDL_Rect box{};   // output pixels
        Letterbox at{};   // the letterbox it was drawn for
        int rasters = -1; // the image cache's replacements then
        std::vector<ImageDraw> drawn;
        bool used = false; // by this present
    };

    // The size the picture is drawn at.
    void setOutput(int outputW, int outputH);
    // The size of the output it is shown on.
    void show(int outputW, int outputH);
    // Whether the picture is not yet drawn at the output's size with rasters for it.
    bool settling() const;
    // Fills the output's bars beside the table (and the table, to be drawn over).
    void clearOutput(const Letterbox& box, int outputW, int outputH);
    void begin();
    void end();
    // Draws the list's items in order; within an area (damage), only those reaching into it.
    void drawItems(const DrawList& list, const std::vector<ImageDraw>& images,
                   const std::vector<ParticleDraw>& sparks, const FrameBlend* frames,
                   const SDL_Rect* area);
    // Where each item of this present lies, and what changed since the last.
    void measure(const DrawList& list, const std::vector<ImageDraw>& images,
                 const std::vector<ParticleDraw>& sparks);
    // Whether the picture is kept in a texture of the output's size (made when needed).
    bool framed();
    void drawImage(const ImageDraw& d, double offsetX = 0, double offsetY = 0);
    void drawParticle(const ParticleDraw& p);
    // The texture turned by whole degrees (counterclockwise), kept; nullptr when it cannot be.
    SDL_Texture* turnedTexture(SDL_Texture* tex, double turn);
    void drawParticles(const ParticleDraw* first, size_t count);
    // One image texture with its origin on the table point (x, y), scaled by kx and ky (table
    // scale included), turned counterclockwise by angle degrees, tinted and faded.
    void drawTexture(SDL_Texture* tex, const ImageInfo& info, double x, double y, double kx,
                     double ky, double angle, Color tint, double alpha, SDL_BlendMode blend,
                     double offsetX = 0, double offsetY = 0);
    void drawText(const DrawList::Text& t);
    // The output pixels an image covers, whole pixels outward.
    SDL_Rect bounds(const ImageDraw& d) const;
    SDL_Rect boundsOf(const ImageDraw& d, double scaleX, double scaleY) const;
    SDL_Rect textBounds(const DrawList::Text& t);
    SDL_Rect textRect(const DrawList::Text& t, const TextCache::Entry& e) const;
    SDL_Rect particleBounds(const ParticleDraw& p) const;
    void drawRun(const ImageDraw* first, size_t count, const SDL_Rect* area);
    Layer& layerFor(const ImageDraw& first);
    bool remakeLayer(Layer& layer, const ImageDraw* first, size_t count);
    bool addToLayer(Layer& layer, const ImageDraw* first, size_t count);
    bool drawIntoLayer(Layer& layer, const ImageDraw* first, size_t count, const SDL_Rect& area,
                       bool clear);

    SDL_Renderer* renderer_;
    const ImageManifest& images_;
    std::unique_ptr<ImageCache> imagesCache_;
    TextCache texts_;
    const FontSet& fonts_;
    double tableW_, tableH_;
    Letterbox box_;   // the table in the picture as it is drawn
    Letterbox shown_; // the table on the output
    int shownW_ = 0, shownH_ = 0;
    SDL_Rect table_{};    // the table's output pixels
    bool exact_ = true;   // every texture made at the output scale before it is drawn
    bool settled_ = true; // the output size has not changed for a while
    int outputW_ = 0, outputH_ = 0;
    double sizeChanged_ = 0; // when the output last changed size
    bool layersWork_ = true;
    bool layersBlendPremultiplied_ = true; // until the renderer refuses to
    std::vector<Layer> layers_;
    // A layer is read back this many rows at a time.
    static constexpr int kLayerReadRows = 128;
    std::vector<Uint32> layerPixels_; // a band of any layer read back, for all of them
    struct Turned {
        TexturePtr texture;
        std::uint64_t used = 0;
    };
    static constexpr size_t kMostTurned = 384;
    bool keepTurned_ = false;
    std::map<std::pair<SDL_Texture*, int>, Turned> turned_;
    int turnedFor_ = -1; // the image cache's replacements when they were made
    std::uint64_t turnedClock_ = 0;
    FrameDamage damage_;
    TexturePtr frame_; // the picture, kept from present to present
    int frameW_ = 0, frameH_ = 0;
    bool framesWork_ = true;
    SDL_Texture* target_ = nullptr;    // where drawing goes now (nullptr: the output)
    std::vector<SDL_Vertex> vertices_; // a batch of sparks
    std::vector<int> indices_;
    int layerDrawings_ = 0;
    ImageId backdrop_; // the table, whose frame fills the bars
};

} // namespace six
