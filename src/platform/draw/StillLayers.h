// Layers of still images: a long run of images that lay still since the last present (the chips
// resting on a square) drawn once into a texture of its own and shown from there.
#pragma once

#include "platform/draw/ImagePainter.h"
#include "platform/raster/ImageCache.h"
#include "runtime/DrawList.h"
#include "runtime/Letterbox.h"

#include <vector>

namespace six {

// A layer is added to when a chip arrives, and drawn again when one leaves or the output scale
// changes.
class StillLayers {
public:
    // `box` and `table` are the renderer's: the letterbox drawn for and the table's pixels.
    StillLayers(SDL_Renderer* renderer, ImagePainter& painter, const ImageCache& cache,
                const Letterbox& box, const SDL_Rect& table);

    // Whether layers can be made (until the renderer refuses one).
    bool work() const { return works_; }
    // Draws a run of still images from its layer, or image by image where no layer can hold it;
    // within an area (damage) only if the layer reaches into it. While the size settles
    // (`sizeSettled` false) or rasters come in, a layer of the same run serves as it is.
    // `target` is where the drawing goes (nullptr: the output). False, with nothing drawn, for
    // a run whose images cover less than a layer of it would hold: the caller draws them.
    bool draw(const ImageDraw* first, size_t count, const SDL_Rect* area, bool sizeSettled,
              SDL_Texture* target);
    // After a present: a layer no present drew from is given up (its run has changed for good).
    void release();
    // Layers re-made and added to so far (each a drawing of its run).
    int drawings() const { return drawings_; }

    // Runs of still images shorter than this are drawn one by one.
    static constexpr size_t kMinRun = 12;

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
        // The run `drawn` covers less than its box would hold, and has no textures: its images
        // are drawn one by one (a layer of the table's few scattered images would be as large
        // as the window and blend more pixels than they do).
        bool sparse = false;
    };

    Layer& layerFor(const ImageDraw& first);
    // Brings the layer to hold the run (as it is, added to or made anew); false when it cannot.
    // `sameBox`: whether it was drawn for the letterbox drawn for now.
    bool bring(Layer& l, const ImageDraw* first, size_t count, bool sameBox, bool sizeSettled);
    // Draws the run anew; false when it cannot, or when the run is sparse (see Layer).
    bool remake(Layer& layer, const ImageDraw* first, size_t count);
    // The layer's textures of the given size; false (layers given up) when none can be made.
    bool makeTextures(Layer& l, int w, int h);
    bool addTo(Layer& layer, const ImageDraw* first, size_t count);
    bool drawInto(Layer& layer, const ImageDraw* first, size_t count, const SDL_Rect& area,
                  bool clear);
    // Copies the drawn area, straightened, into the shown texture; false when it cannot be read.
    bool readBack(Layer& l, const SDL_Rect& area);

    SDL_Renderer* renderer_;
    ImagePainter& painter_;
    const ImageCache& cache_;
    const Letterbox& box_;
    const SDL_Rect& table_;
    SDL_Texture* target_ = nullptr; // where the present's drawing goes
    bool works_;
    bool blendPremultiplied_ = true; // until the renderer refuses to
    std::vector<Layer> layers_;
    // A layer is read back this many rows at a time.
    static constexpr int kReadRows = 128;
    std::vector<Uint32> pixels_; // a band of any layer read back, for all of them
    int drawings_ = 0;
};

} // namespace six
