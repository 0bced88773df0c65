// Draws the table's list onto an SDL renderer, letterboxed into the output (the bars filled with
// its frame, darkened), for screenshots and for the window's presents.
#pragma once

#include "platform/draw/FontSet.h"
#include "platform/draw/FrameDamage.h"
#include "platform/draw/ImagePainter.h"
#include "platform/draw/KeptPicture.h"
#include "platform/draw/SparkLayers.h"
#include "platform/draw/StillBase.h"
#include "platform/draw/StillLayers.h"
#include "platform/draw/TextCache.h"
#include "platform/raster/ImageCache.h"
#include "runtime/DrawList.h"
#include "runtime/FrameBlend.h"
#include "runtime/Letterbox.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace six {

// A present draws between the last two logic frames into the kept picture (only what changed),
// long runs of still images from their layers; a new output size is drawn at once from the
// textures there are, scaled, and rasterized anew once it settles.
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
    // Seconds from now until wantsPresent may become true of itself (a size settling, rasters in
    // the making); a large number when nothing is pending.
    double untilWanted(double now) const;
    // The next present draws the whole picture anew: the output's pixels are gone (its window's
    // surface made anew, a screenshot drawn over it), or a drawing from nothing is wanted.
    void redrawWhole() { held_ = Held::None; }
    // Whether a present of the frames can draw the whole picture: in the page, not before the
    // rasters of every image it draws have come from the page's workers (the loading screen
    // covers the table until then). Asked just before each present. Until then the frame's
    // texts are made meanwhile, at the scale the present will draw them at, rather than all in
    // the first present.
    bool ready(const FrameBlend& frames) {
        if (imagesCache_->canDraw(frames.newest(), backdrop_))
            return true;
        if (!settling())
            for (const auto& text : frames.newest().texts)
                texts_.get(text.font, text.text);
        return false;
    }

    // A size is settled after this long without another.
    static constexpr double kSettleSeconds = 0.15;

    // Where the table is on the output now (while a new size settles, the picture drawn for the
    // old one is shown scaled there).
    const Letterbox& letterbox() const { return shown_; }
    const ImageCache& imageCache() const { return *imagesCache_; }
    const TextCache& textCache() const { return texts_; }
    // Layers re-made and added to so far (each a drawing of its run).
    int layerDrawings() const { return layers_.drawings(); }

private:
    // The size the picture is drawn at.
    void setOutput(int outputW, int outputH);
    // The size of the output it is shown on.
    void show(int outputW, int outputH);
    // Whether the picture is not yet drawn at the output's size with rasters for it.
    bool settling() const;
    // Follows the output's size: drawn at the old size, shown scaled, until the new one has
    // settled; then drawn at it, and everything rasterized anew for it in the background.
    void settle(int outputW, int outputH, double now);
    // Fills the output's bars beside the table (and the table, to be drawn over).
    void clearOutput(const Letterbox& box, int outputW, int outputH);
    void begin();
    void end();
    // Draws the list's items in order; within an area (damage), only those reaching into it.
    // (From item `first` on.)
    void drawItems(const DrawList& list, const std::vector<ImageDraw>& images,
                   const std::vector<ParticleDraw>& sparks, const FrameBlend* frames,
                   const SDL_Rect* area, size_t first = 0);
    // Whether the list starts with the table's own image drawn alone (the still base's).
    bool startsWithBase(const DrawList& list, const std::vector<ImageDraw>& images,
                        const FrameBlend& frames) const;
    // What the still base holds for this present (into baseDraws_): the table's image, then the
    // still images after it that the painter copies whole within the table.
    void takeBase(const DrawList& list, const std::vector<ImageDraw>& images,
                  const FrameBlend& frames);
    // The images from item k on that lay still since the last frame: how many follow in a row.
    size_t stillRun(const DrawList& list, size_t k, const FrameBlend* frames) const;
    // Draws a run of sparks (item k) from its layer, made at its first area in this present;
    // false when the run is not all added sparks or no layer can be made.
    bool drawSparkLayer(size_t k, const DrawList::ParticleRun& run, size_t runIndex,
                        const std::vector<ParticleDraw>& sparks);
    // Where each item of this present lies, and what changed since the last.
    void measure(const DrawList& list, const std::vector<ImageDraw>& images,
                 const std::vector<ParticleDraw>& sparks);
    // Whether the picture is kept in a texture of the output's size (made when needed).
    bool framed();
    // Draws what changed into `into` (the kept picture, or nullptr: the output, which keeps its
    // pixels).
    void drawKept(const DrawList& list, const std::vector<ImageDraw>& images,
                  const std::vector<ParticleDraw>& sparks, const FrameBlend& frames,
                  SDL_Texture* into);
    void showKept();

    SDL_Renderer* renderer_;
    std::unique_ptr<ImageCache> imagesCache_;
    TextCache texts_;
    double tableW_, tableH_;
    Letterbox box_;   // the table in the picture as it is drawn
    Letterbox shown_; // the table on the output
    int shownW_ = 0, shownH_ = 0;
    SDL_Rect table_{};    // the table's output pixels
    bool settled_ = true; // the output size has not changed for a while
    int outputW_ = 0, outputH_ = 0;
    double sizeChanged_ = 0; // when the output last changed size
    FrameDamage damage_;
    SDL_Texture* target_ = nullptr; // where drawing goes now (nullptr: the output)
    // Whether the output keeps its pixels from present to present (SDL's software renderer
    // drawing into its window's surface), so that a present draws what changed straight into it.
    bool outputKeeps_ = false;
    // Where the last present's picture stands whole, for the next to draw what changed into.
    enum class Held { None, Kept, Output };
    Held held_ = Held::None;
    bool presented_ = false;           // a present has been drawn
    std::unique_ptr<StillBase> base_;  // where the output keeps its pixels
    std::vector<ImageDraw> baseDraws_; // what the still base holds this present
    ImageId backdrop_;                 // the table, whose frame fills the bars
    ImagePainter painter_;
    StillLayers layers_;
    KeptPicture kept_;
    SparkLayers sparkLayers_;
    std::vector<ParticleDraw> sparksIn_; // a run's sparks that reach into a damaged area
};

} // namespace six
