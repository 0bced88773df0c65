// The table's images as textures, rasterized from their SVG files at the output scale so that
// they stay crisp on any screen, made again in the background when the scale changes.
#pragma once

#include "platform/raster/RasterPool.h"
#include "platform/sdl/SdlHandles.h"
#include "runtime/DrawList.h"
#include "runtime/ImageManifest.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace six {

// An image drawn larger than its table size (an entity's scale above 1) gets its own sharper
// raster, in steps of one half. The raster pool makes them all at once at start, while the old
// textures go on being drawn scaled after a change. In the page its raster workers make them,
// and the window presents nothing until every image it draws has its first raster (canDraw):
// the first frame waits for what it shows alone, and the rest come in one at a time after it.
// Where there are no workers at all each is made when it is first drawn, and the rest one a
// pass.
class ImageCache {
public:
    // Reads every frame's file into memory; throws std::runtime_error naming a missing file.
    // Rasters are made by up to `workers` threads (-1: one a core, up to eight; 0: none, as in
    // a page without threads).
    ImageCache(const ImageManifest& images, const std::filesystem::path& imagesDir,
               int workers = -1);
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Where rasters are looked for before they are made and kept once made (before start());
    // without one every raster is made anew.
    // With one, a start loads what the last start's first frame drew; the rest, whose rasters
    // are kept, wait until they are first drawn (and are not in memory until then). A first
    // start, with nothing noted yet, makes the art listed in "first-drawn.txt" before its first
    // frame and the rest once it has been drawn.
    void keepIn(std::optional<RasterStore> store) { store_ = std::move(store); }

    // Starts rasterizing every frame of every image at an output scale (output pixels per
    // table pixel) on worker threads; needs no renderer yet.
    void start(double outputScale);
    // The renderer the textures are for; set before anything is drawn.
    void bind(SDL_Renderer* renderer) { renderer_ = renderer; }
    // Waits for what start() began and makes its textures; throws std::runtime_error naming a
    // file that will not rasterize, so a broken one stops the game before it runs (on a first
    // start, one its first frame draws; the rest come, and stop it, after that frame). Without
    // workers it leaves them waiting: each is made when it is first drawn, or by collect(), and
    // a broken one stops the game then.
    void finish();

    // A new output scale, each texture made anew when it is next asked for with wait.
    void setOutputScale(double scale);
    // A new output scale for everything made so far, rasterized in the background; each old
    // texture stays in use until its new raster is in.
    void rescale(double scale);
    double outputScale() const { return outputScale_; }
    // Makes textures of the rasters finished in the background (without workers, makes the
    // next one waiting first); returns how many of them change what is drawn: a new scale, or
    // another step of an image drawn until now from its nearest (an image's first raster
    // changes nothing drawn, as nothing was drawn of it). The first call after something was
    // drawn keeps the names of what the first frame drew in the store. In the page it takes the
    // rasters of what a present asked for (canDraw) and those that change what is drawn, and
    // once a present has been let through one more a call.
    int collect();
    // Whether nothing is in the making.
    bool settled() const { return pool_->outstanding() == 0 && held_.empty(); }
    // Whether every image has had a texture once, so that a picture can be drawn whole: at once,
    // except in the page, where the page's workers send the first rasters over the first passes.
    bool ready() const { return ready_; }
    // Whether a present can draw every image of the list (each frame drawn, each spark's shape)
    // and `also` whole: when ready, else once each has a texture at some step. Asked by the
    // window just before each present, which it lets through when true; the images asked for
    // are taken in before the others.
    bool canDraw(const DrawList& list, ImageId also);

    // The texture of an image's frame drawn at an entity scale. With wait, it is made now when
    // it is not at the output scale; without, the nearest there is serves while the right one
    // is made in the background, and when there is none at all it is made now (in the page,
    // before it is ready: nullptr). nullptr when none can be made.
    SDL_Texture* texture(ImageId id, int frame, double drawScale, bool wait);

    // Whether a texture made here has no pixel that is not wholly opaque, so that an unturned
    // draw of it at full alpha is a copy rather than a blend.
    static bool opaque(SDL_Texture* texture);

    // How many rasters have been made into textures so far.
    int rasterizations() const { return rasterizations_; }
    // How many of them took the place of a texture there was (a new output scale), so that
    // what was drawn from the old one is out of date; a raster of a new scale step is not.
    int replacements() const { return replacements_; }

    static constexpr int kMaxScaleStep = 8; // rasters up to four times the table size
    static int scaleStep(double drawScale);

private:
    struct Source {
        std::filesystem::path path;
        std::vector<char> bytes;
        bool svg = true;
    };
    struct Entry {
        TexturePtr texture;
        double scale = 0;         // the output scale it was made at; 0 when there is none
        std::uint32_t wanted = 0; // the output scale's generation a raster is in the making for
    };
    using Steps = std::array<Entry, kMaxScaleStep + 1>; // by step (2 to kMaxScaleStep)

    Entry& entry(ImageId id, int frame, int step);
    // Makes the texture now on this thread (a raster waiting for it is dropped); throws
    // std::runtime_error naming a broken file when mustSucceed.
    SDL_Texture* makeNow(Entry& e, ImageId id, int frame, int step, bool mustSucceed);
    RasterPool::Job job(ImageId id, int frame, int step) const;
    void request(ImageId id, int frame, int step);
    // Puts a finished raster in place; false when it failed or came too late to be wanted.
    bool accept(RasterPool::Done& done, bool mustSucceed);
    void makeTexture(Entry& e, SDL_Surface* surface, double scale);
    // Keeps the names of the frames drawn so far (at the start's scale) for the next start.
    void keepFirstDrawn();
    // Whether a frame of an image has a texture at any step.
    bool hasAny(ImageId id, int frame) const;
    // Makes textures of arrived_; returns how many change what is drawn.
    int acceptArrived();
    std::uint32_t generation() const { return static_cast<std::uint32_t>(scales_.size() - 1); }

    SDL_Renderer* renderer_ = nullptr;
    const ImageManifest& images_;
    std::vector<std::vector<Source>> sources_; // by image, by frame
    std::vector<std::vector<Steps>> entries_;  // by image, by frame
    // By image, by frame: a frame whose kept raster waits until it is first drawn, and a frame
    // drawn since start() (while the first frame is noted).
    std::vector<std::vector<bool>> waiting_, drawn_;
    // By image, by frame: a present asked for it before every first raster had come (canDraw).
    std::vector<std::vector<bool>> asked_;
    bool letThrough_ = false;         // canDraw let a present through
    bool noting_ = false;             // the first frame's images are noted
    bool started_ = false;            // start() has run
    std::vector<std::string> hinted_; // the store's names of the last first frame, sorted
    // The files a fresh table's first frame draws ("first-drawn.txt" beside the art), sorted: a
    // first start's hint.
    std::vector<std::string> opening_;
    std::future<void> keeping_; // this one's names being written (waited for at the end)
    // Rasters asked for while the first frame is drawn, made once it has been.
    bool holding_ = false;
    std::vector<RasterPool::Job> held_;
    std::optional<RasterStore> store_; // outlives the pool's workers, which write to it
    std::unique_ptr<RasterPool> pool_;
    std::vector<RasterPool::Done> arrived_;
    double outputScale_ = 1;
    std::vector<double> scales_{0, 1};  // every output scale so far, by generation (from 1)
    std::uint32_t startGeneration_ = 0; // the start's output scale: its rasters are kept on disk
    int rasterizations_ = 0;
    int replacements_ = 0;
    bool ready_ = true;
};

} // namespace six
