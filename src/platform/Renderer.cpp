// The SDL side of drawing: presents, damage, images, sparks and texts (the layers of resting
// chips are in RendererLayers.cpp).
#include "platform/Renderer.h"

#include "platform/Rects.h"
#include "runtime/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace six {

namespace {

// Values outside 0 to 1 are clamped first, so the cast cannot wrap; 0.5 gives 127.5, which rounds
// to 128.
Uint8 toByte(double unit) {
    return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0, 1.0) * 255));
}

// How bright the backdrop in the bars is next to the table itself.
constexpr double kBackdropBrightness = 0.5;
// The width of the table's outermost strip (its frame) that the backdrop stretches, table pixels.
constexpr double kBackdropStrip = 2;

// The bars beside (or above and below) the table show the table's outermost strip stretched out
// to the window's edges and darkened, so the table lies on a larger board of its own frame.
void drawBackdrop(SDL_Renderer* renderer, SDL_Texture* table, const Letterbox& box, int outputW,
                  int outputH) {
    // Black goes down first, so the bars are still defined when there is no table texture to
    // stretch.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int tw = 0, th = 0;
    if (!table || SDL_QueryTexture(table, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0)
        return;
    const int left = static_cast<int>(std::lround(box.offsetX));
    const int top = static_cast<int>(std::lround(box.offsetY));
    const int right = static_cast<int>(std::lround(box.offsetX + box.tableW * box.scale));
    const int bottom = static_cast<int>(std::lround(box.offsetY + box.tableH * box.scale));
    // The strip is measured in texture pixels: a texture 1600 wide for a table 800 wide gives 1600
    // * 2 / 800 = 4. At least one pixel is kept, so a small raster still has a strip to stretch.
    const int stripW = std::max(1, static_cast<int>(std::lround(tw * kBackdropStrip / box.tableW)));
    const int stripH = std::max(1, static_cast<int>(std::lround(th * kBackdropStrip / box.tableH)));
    const Uint8 k = toByte(kBackdropBrightness);
    // These settings stay on the cached texture after the bars are drawn; drawTexture() sets all
    // three anew before it draws the table itself.
    SDL_SetTextureColorMod(table, k, k, k);
    SDL_SetTextureAlphaMod(table, 255);
    SDL_SetTextureBlendMode(table, SDL_BLENDMODE_NONE);
    struct Bar {
        SDL_Rect src, dst;
    };
    // Left, right, top and bottom. A side without a bar gets a width or height of zero or less and
    // is skipped below.
    const Bar bars[] = {
        {{0, 0, stripW, th}, {0, 0, left, outputH}},
        {{tw - stripW, 0, stripW, th}, {right, 0, outputW - right, outputH}},
        {{0, 0, tw, stripH}, {0, 0, outputW, top}},
        {{0, th - stripH, tw, stripH}, {0, bottom, outputW, outputH - bottom}},
    };
    for (const Bar& bar : bars)
        if (bar.dst.w > 0 && bar.dst.h > 0)
            SDL_RenderCopy(renderer, table, &bar.src, &bar.dst);
}

} // namespace

Renderer::Renderer(SDL_Renderer* renderer, const ImageManifest& images,
                   const std::filesystem::path& assetsDir, const FontSet& fonts, double tableW,
                   double tableH, int outputW, int outputH)
    : Renderer(
          renderer,
          [&] {
              // The cache is made and started before the other constructor runs, at the scale that
              // constructor will work out from the same sizes.
              auto cache = std::make_unique<ImageCache>(images, assetsDir / "images");
              cache->start(Letterbox::fit(tableW, tableH, outputW, outputH).scale);
              return cache;
          }(),
          images, fonts, tableW, tableH, outputW, outputH) {}

// Takes over a cache that may already be at work. The members start with the box for the given
// output, and the image named "table" becomes the backdrop.
Renderer::Renderer(SDL_Renderer* renderer, std::unique_ptr<ImageCache> started,
                   const ImageManifest& images, const FontSet& fonts, double tableW, double tableH,
                   int outputW, int outputH)
    : renderer_(renderer), images_(images), imagesCache_(std::move(started)),
      texts_(renderer, fonts, Letterbox::fit(tableW, tableH, outputW, outputH).scale),
      fonts_(fonts), tableW_(tableW), tableH_(tableH),
      box_(Letterbox::fit(tableW, tableH, outputW, outputH)), backdrop_(images.find("table")) {
    // The cache was made without a renderer, so it is given one before finish() is asked for the
    // results.
    imagesCache_->bind(renderer);
    // Every file rasterizes once at start, so a broken one stops the game before it runs.
    imagesCache_->start(box_.scale); // nothing new when it was started at this scale
    imagesCache_->finish();
    setOutput(outputW, outputH);
    show(outputW, outputH);
    // Layers and the kept picture both need render targets. The two flags are separate, so that
    // framed() can give up the picture alone.
    layersWork_ = framesWork_ = SDL_RenderTargetSupported(renderer) == SDL_TRUE;
    // SDL's software renderer turns an image pixel by pixel at every draw; there the turned
    // images are kept.
    SDL_RendererInfo info;
    keepTurned_ = layersWork_ && SDL_GetRendererInfo(renderer, &info) == 0 &&
                  std::string_view(info.name) == "software";
}

Renderer::~Renderer() = default;

// Sets the size the picture is drawn at, which during a resize lags behind the size show()
// records. The box, used for placing, and table_, used for clipping and damage, change together
// here and must stay in step.
void Renderer::setOutput(int outputW, int outputH) {
    outputW_ = outputW;
    outputH_ = outputH;
    box_ = Letterbox::fit(tableW_, tableH_, outputW, outputH);
    table_ = {static_cast<int>(std::lround(box_.offsetX)),
              static_cast<int>(std::lround(box_.offsetY)),
              static_cast<int>(std::lround(tableW_ * box_.scale)),
              static_cast<int>(std::lround(tableH_ * box_.scale))};
}

// Takes the box and size as arguments because present() also needs bars for the window's new size
// while box_ still holds the old one. The clip is lifted first, or it would cut off the bars.
void Renderer::clearOutput(const Letterbox& box, int outputW, int outputH) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    drawBackdrop(renderer_,
                 backdrop_ == kNoImage ? nullptr : imagesCache_->texture(backdrop_, 0, 1.0, exact_),
                 box, outputW, outputH);
}

void Renderer::begin() {
    clearOutput(box_, outputW_, outputH_);
    // Nothing strays into the bars.
    SDL_RenderSetClipRect(renderer_, &table_);
}

void Renderer::end() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.endFrame();
    // A layer no present drew from is given up (its run has changed for good).
    for (Layer& l : layers_) {
        if (!l.used) {
            l.target.reset();
            l.shown.reset();
            l.drawn.clear();
            l.rasters = -1;
        }
        // A layer must be marked again before the next end(), or it is given up there.
        l.used = false;
    }
}

// Draws one list at full quality straight into the current target. No frames are passed, so no
// layers are used, and no area, so drawItems() does not consult the damage pieces, which were not
// measured for this list.
void Renderer::render(const DrawList& list, int outputW, int outputH) {
    exact_ = true;
    setOutput(outputW, outputH);
    show(outputW, outputH);
    imagesCache_->setOutputScale(box_.scale);
    texts_.setOutputScale(box_.scale);
    begin();
    drawItems(list, list.images, list.particles, nullptr, nullptr);
    end();
}

// Records the size the window has now. box_ and the picture stay at the old size until setOutput()
// follows.
void Renderer::show(int outputW, int outputH) {
    shownW_ = outputW;
    shownH_ = outputH;
    shown_ = Letterbox::fit(tableW_, tableH_, outputW, outputH);
}

// True while anything still belongs to an older size: the picture, the image rasters or the texts.
// The scales are compared with a small tolerance because they are computed doubles.
bool Renderer::settling() const {
    return outputW_ != shownW_ || outputH_ != shownH_ ||
           std::abs(imagesCache_->outputScale() - box_.scale) > 1e-9 ||
           std::abs(texts_.outputScale() - box_.scale) > 1e-9;
}

bool Renderer::wantsPresent(int outputW, int outputH, double now) {
    // A size change is shown at once, by scaling the old picture; the present after the settling
    // time then redraws it sharply.
    if (outputW != shownW_ || outputH != shownH_)
        return true;
    if (settling() && now - sizeChanged_ >= kSettleSeconds)
        return true;
    return imagesCache_->collect() > 0;
}

// Seconds the caller may wait before asking again. After a size change it is what remains of the
// settling time, never below zero; with nothing pending it is 1e9, in effect no deadline.
double Renderer::untilWanted(double now) const {
    if (settling())
        return std::max(0.0, sizeChanged_ + kSettleSeconds - now);
    if (!imagesCache_->settled())
        return 1.0 / 60; // rasters in the making: look for them at the display's pace
    return 1e9;
}

// Shows the frames blended at time t. The order matters: the size and scales are settled first,
// then the damage is measured with the resulting box, then the picture is updated, and last it is
// copied to the window.
void Renderer::present(FrameBlend& frames, double t, int outputW, int outputH, double now) {
    exact_ = false;
    if (outputW != shownW_ || outputH != shownH_) {
        show(outputW, outputH);
        sizeChanged_ = now;
    }
    // While the size changes, the picture is drawn at the size it had and shown scaled; once
    // the size has settled it is drawn at the new one, and everything is rasterized anew for it
    // in the background.
    settled_ = now - sizeChanged_ >= kSettleSeconds;
    // Without a kept picture there is nothing to scale, so the new size is taken at once instead
    // of after settling. The old picture no longer fits the new box and is marked as damaged
    // throughout.
    if ((settled_ || !framesWork_) && (outputW_ != shownW_ || outputH_ != shownH_)) {
        setOutput(shownW_, shownH_);
        damage_.invalidate();
    }
    if (settled_) {
        if (std::abs(imagesCache_->outputScale() - box_.scale) > 1e-9)
            imagesCache_->rescale(box_.scale);
        // Texts change scale at once, so everything is redrawn now; for images the redraw comes
        // when collect() reports new rasters.
        if (std::abs(texts_.outputScale() - box_.scale) > 1e-9) {
            texts_.setOutputScale(box_.scale);
            damage_.invalidate();
        }
    }
    if (imagesCache_->collect() > 0)
        damage_.invalidate();
    const DrawList& list = frames.newest();
    const std::vector<ImageDraw>& images = frames.imagesAt(t);
    const std::vector<ParticleDraw>& sparks = frames.particlesAt(t);
    // Must come before drawing, as drawItems() reads the pieces measured here, and before
    // framed(), which on making a new picture marks all of it for drawing again.
    measure(list, images, sparks);
    // With no kept picture nothing survives from the last present, so the whole output is drawn
    // each time.
    if (!framed()) {
        begin();
        drawItems(list, images, sparks, &frames, nullptr);
        end();
        return;
    }
    // The picture is kept in a texture: only what changed is drawn anew into it, and the
    // whole of it is copied out.
    target_ = frame_.get();
    SDL_SetRenderTarget(renderer_, target_);
    if (damage_.whole()) {
        begin();
        drawItems(list, images, sparks, &frames, nullptr);
    } else {
        // Each damaged rectangle is blacked out and then rebuilt from every item reaching into it,
        // in list order. Without the fill, translucent images would blend over their own earlier
        // drawing; without the clip, they would blend again over pixels outside the rectangle.
        for (const SDL_Rect& r : damage_.rects()) {
            SDL_RenderSetClipRect(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &r);
            drawItems(list, images, sparks, &frames, &r);
        }
    }
    // From here on drawing goes to the window again, and the clip left by the last rectangle must
    // not cut the copy.
    target_ = nullptr;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // At equal sizes the copy is pixel for pixel. Only the used corner is taken, as the texture
    // may be larger than the output.
    if (outputW_ == shownW_ && outputH_ == shownH_) {
        const SDL_Rect picture{0, 0, outputW_, outputH_};
        SDL_SetTextureScaleMode(frame_.get(), SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer_, frame_.get(), &picture, &picture);
    } else {
        // The bars are drawn anew for the window and only the table's part of the picture is
        // stretched: a table 800 wide drawn at scale 1 and shown at 1.5 is copied to 1200 pixels.
        clearOutput(shown_, shownW_, shownH_);
        const SDL_FRect to{static_cast<float>(shown_.offsetX), static_cast<float>(shown_.offsetY),
                           static_cast<float>(tableW_ * shown_.scale),
                           static_cast<float>(tableH_ * shown_.scale)};
        SDL_SetTextureScaleMode(frame_.get(), SDL_ScaleModeLinear);
        SDL_RenderCopyF(renderer_, frame_.get(), &table_, &to);
    }
    end();
}

// Makes sure a picture texture large enough for the output exists. False means that present() has
// to draw directly to the window.
bool Renderer::framed() {
    if (!framesWork_)
        return false;
    // A texture larger than needed is kept, so shrinking the window does not make a new one.
    if (frame_ && frameW_ >= outputW_ && frameH_ >= outputH_)
        return true;
    // Made with room to spare, so that resizing does not make one at every new size.
    const auto roomy = [](int n) { return (n + 255) / 256 * 256; };
    // Each side is rounded up to a multiple of 256: 1000 and 1024 both give 1024, while 1025 gives
    // 1280.
    frame_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   roomy(outputW_), roomy(outputH_)));
    // A failed creation clears the flag, so it is not tried again at every present.
    if (!frame_) {
        framesWork_ = false;
        return false;
    }
    // The picture is opaque and replaces what lies under it, so the copy needs no blending.
    SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_.get(), SDL_ScaleModeNearest);
    frameW_ = roomy(outputW_);
    frameH_ = roomy(outputH_);
    // A new target's contents are undefined, so the damage already measured for this present is
    // widened to the whole table.
    damage_.invalidate();
    damage_.finish(table_); // everything, for the new picture
    return true;
}

// Hands the damage tracker the items in list order, because drawItems() looks up the bounds of
// item k as pieces()[k]. An added item type needs its piece here too, or the later indices would
// shift.
void Renderer::measure(const DrawList& list, const std::vector<ImageDraw>& images,
                       const std::vector<ParticleDraw>& sparks) {
    damage_.begin();
    for (const DrawList::Item& item : list.items) {
        switch (item.type) {
        case DrawList::Item::Type::Image: {
            // The blended images and sparks are measured, not the newest list's own, since the
            // blended ones are what gets drawn.
            const ImageDraw& d = images[item.index];
            damage_.addImage(d, [&] { return bounds(d); });
            break;
        }
        case DrawList::Item::Type::Text: {
            const DrawList::Text& t = list.texts[item.index];
            damage_.addText(t, [&] { return textBounds(t); });
            break;
        }
        case DrawList::Item::Type::Particles: {
            const auto& run = list.particleRuns[item.index];
            const ParticleDraw* first = sparks.data() + run.first;
            damage_.addParticles(first, run.count, [&] {
                // The whole run counts as one piece, with one rectangle around all its sparks.
                SDL_Rect all{0, 0, 0, 0};
                for (size_t i = 0; i < run.count; ++i)
                    all = unite(all, particleBounds(first[i]));
                return all;
            });
            break;
        }
        }
    }
    damage_.finish(table_);
}

// Draws the items in list order, later ones over earlier ones. A null frames rules out layers; a
// non-null area skips the items whose measured bounds miss it, and the caller's clip cuts the
// rest.
void Renderer::drawItems(const DrawList& list, const std::vector<ImageDraw>& images,
                         const std::vector<ParticleDraw>& sparks, const FrameBlend* frames,
                         const SDL_Rect* area) {
    const auto& items = list.items;
    const auto& pieces = damage_.pieces();
    // Within an area, only what reaches into it.
    const auto reaches = [&](size_t k) {
        SDL_Rect in;
        return !area || SDL_IntersectRect(&pieces[k].bounds, area, &in) == SDL_TRUE;
    };
    // The loop has no step of its own: a run of images moves k to its end, and the other types
    // reach the ++k at the bottom.
    for (size_t k = 0; k < items.size();) {
        const DrawList::Item& item = items[k];
        switch (item.type) {
        case DrawList::Item::Type::Image: {
            // A run of images that lay still since the last frame comes from a layer.
            size_t end = k + 1;
            // If items 4 to 9 are still images and item 10 moves, a start at 4 gives an end of 10
            // and a run of six. When the first image moves, end stays at k + 1 and it is drawn
            // alone.
            if (frames && layersWork_ && frames->still(item.index))
                while (end < items.size() && items[end].type == DrawList::Item::Type::Image &&
                       frames->still(items[end].index))
                    ++end;
            if (end - k >= kMinLayerRun) {
                // Only a pointer and a count are passed, so the images of neighbouring items must
                // also be neighbours in the images vector.
                drawRun(&images[item.index], end - k, area);
            } else {
                for (size_t i = k; i < end; ++i)
                    if (reaches(i))
                        drawImage(images[items[i].index]);
            }
            k = end;
            continue;
        }
        case DrawList::Item::Type::Text:
            if (reaches(k))
                drawText(list.texts[item.index]);
            break;
        case DrawList::Item::Type::Particles: {
            if (!reaches(k))
                break;
            const auto& run = list.particleRuns[item.index];
            // An exact drawing places each spark with its own copy, while a present batches the
            // run into triangles.
            if (exact_) {
                for (size_t i = run.first; i < run.first + run.count; ++i)
                    drawParticle(sparks[i]);
            } else {
                drawParticles(&sparks[run.first], run.count);
            }
            break;
        }
        }
        ++k;
    }
}

// Draws one image with its origin at the table position, shifted by an offset in output pixels.
// Where turned images are kept it copies one of those; if none can be made, it falls through to a
// direct turned draw.
void Renderer::drawImage(const ImageDraw& d, double offsetX, double offsetY) {
    if (d.image == kNoImage || d.alpha <= 0 || d.scale <= 0)
        return;
    SDL_Texture* tex = imagesCache_->texture(d.image, d.frame, d.scale, exact_);
    if (!tex)
        return;
    // Output pixels per table pixel for this image, its own scale included.
    const double k = d.scale * box_.scale;
    const ImageInfo& info = images_.info(d.image);
    // Brings any angle into 0 up to 360: -30 becomes 330 and 450 becomes 90. The first fmod bounds
    // the value so that one addition makes it positive.
    const double turn = std::fmod(std::fmod(d.angle, 360.0) + 360.0, 360.0);
    if (!exact_ && keepTurned_ && turn != 0)
        if (SDL_Texture* turned = turnedTexture(tex, turn)) {
            // Turned about the image's centre; the origin's turn carries that centre along.
            int tw = 0, th = 0, w = 0, h = 0;
            SDL_QueryTexture(turned, nullptr, nullptr, &tw, &th);
            SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
            // Rounded to whole degrees like the kept texture, so that place and turn agree. It is
            // negative because table angles run counterclockwise while y grows downwards.
            const double r = -std::round(turn) * 3.14159265358979323846 / 180;
            // The way from the origin to the image's centre, unturned. With a turn of 90, a centre
            // 10 pixels right of the origin lands 10 pixels above it.
            const double cx = (info.width / 2 - info.origin.x) * k;
            const double cy = (info.height / 2 - info.origin.y) * k;
            const Vec2 at = box_.toOutput({d.x, d.y});
            const double px = at.x + offsetX + cx * math::cos(r) - cy * math::sin(r);
            const double py = at.y + offsetY + cx * math::sin(r) + cy * math::cos(r);
            // The turned texture has the pixel density of the plain one, so one factor sizes both:
            // a width of 100 at k = 1.5 from a raster 200 wide gives 0.75. Its size includes the
            // empty margins, which is why tw and th are used below.
            const double kx = info.width * k / w; // output pixels per texture pixel
            const SDL_FRect dst{static_cast<float>(px - tw * kx / 2),
                                static_cast<float>(py - th * kx / 2), static_cast<float>(tw * kx),
                                static_cast<float>(th * kx)};
            SDL_SetTextureColorMod(turned, 255, 255, 255);
            SDL_SetTextureAlphaMod(turned, toByte(d.alpha));
            SDL_RenderCopyF(renderer_, turned, nullptr, &dst);
            return;
        }
    drawTexture(tex, info, d.x, d.y, k, k, d.angle, Color{}, d.alpha, SDL_BLENDMODE_BLEND, offsetX,
                offsetY);
}

// Gives the texture turned by the nearest whole degree, making it on first use. The pointer
// belongs to turned_ and is good only until its entry is evicted or the map is cleared, so it
// should be drawn at once.
SDL_Texture* Renderer::turnedTexture(SDL_Texture* tex, double turn) {
    // New rasters make new textures, perhaps where old ones were: the kept ones go.
    if (turnedFor_ != imagesCache_->replacements()) {
        turned_.clear();
        turnedFor_ = imagesCache_->replacements();
    }
    // 359.7 rounds to 360, which the remainder turns into 0, so both share one entry.
    const int degrees = static_cast<int>(std::lround(turn)) % 360;
    const auto key = std::make_pair(tex, degrees);
    ++turnedClock_;
    if (auto it = turned_.find(key); it != turned_.end()) {
        it->second.used = turnedClock_;
        return it->second.texture.get();
    }
    // When full, the entry with the lowest clock value goes, the one unused for longest.
    if (turned_.size() >= kMostTurned) {
        auto oldest = turned_.begin();
        for (auto it = turned_.begin(); it != turned_.end(); ++it)
            if (it->second.used < oldest->second.used)
                oldest = it;
        turned_.erase(oldest);
    }
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    const double r = degrees * 3.14159265358979323846 / 180;
    // The size of the box around the turned rectangle, plus a pixel on each side for smoothed
    // edges: 100 by 50 at 30 degrees needs 111.6 by 93.3, so 114 by 96.
    const int tw =
        static_cast<int>(std::ceil(w * std::abs(math::cos(r)) + h * std::abs(math::sin(r)))) + 2;
    const int th =
        static_cast<int>(std::ceil(w * std::abs(math::sin(r)) + h * std::abs(math::cos(r)))) + 2;
    TexturePtr made(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th));
    if (!made)
        return nullptr;
    // This runs in the middle of a drawing, often into the kept picture, so the target and clip
    // are noted here and put back below, also after a failure.
    SDL_Texture* const was = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer_, &clip);
    bool ok = SDL_SetRenderTarget(renderer_, made.get()) == 0;
    if (ok) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        // Fully transparent, so that the corners around the turned image show nothing when it is
        // blended later.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Copied as it is, turned: the same pixels as a turned draw would blend.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        // Centred in the new texture; the null centre below makes SDL turn it about its middle,
        // which is the point drawImage() places.
        const SDL_FRect dst{static_cast<float>(tw - w) / 2, static_cast<float>(th - h) / 2,
                            static_cast<float>(w), static_cast<float>(h)};
        ok =
            SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -degrees, nullptr, SDL_FLIP_NONE) == 0;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(renderer_, was);
    // SDL reports an empty rectangle when no clip is set, and that case is restored as no clip.
    SDL_RenderSetClipRect(renderer_, clip.w > 0 ? &clip : nullptr);
    if (!ok) {
        // If turning into a texture fails once, the method is given up and images are turned at
        // each draw instead.
        keepTurned_ = false;
        return nullptr;
    }
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    // The pointer is taken before the move, which leaves made empty.
    SDL_Texture* out = made.get();
    turned_.emplace(key, Turned{std::move(made), turnedClock_});
    return out;
}

void Renderer::drawParticle(const ParticleDraw& p) {
    if (p.shape == kNoImage || p.alpha <= 0 || p.scaleX <= 0 || p.scaleY <= 0)
        return;
    // The raster is chosen by the larger scale, so a spark at 0.5 by 1.5 is sharp along its long
    // side too.
    SDL_Texture* tex = imagesCache_->texture(p.shape, 0, std::max(p.scaleX, p.scaleY), exact_);
    if (!tex)
        return;
    drawTexture(tex, images_.info(p.shape), p.x, p.y, p.scaleX * box_.scale, p.scaleY * box_.scale,
                p.angle, p.color, p.alpha, p.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

// Builds a quad for each spark and sends neighbours with the same texture and blending together.
// Batches are cut as the run goes and never sorted, so the drawing order stays that of the list.
void Renderer::drawParticles(const ParticleDraw* first, size_t count) {
    // Sparks of one shape and blending go to the GPU as one list of triangles.
    SDL_Texture* batch = nullptr;
    bool additive = false;
    auto flush = [&] {
        if (batch && !indices_.empty()) {
            SDL_SetTextureBlendMode(batch, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, batch, vertices_.data(),
                               static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size()));
        }
        vertices_.clear();
        indices_.clear();
    };
    for (size_t i = 0; i < count; ++i) {
        const ParticleDraw& p = first[i];
        if (p.shape == kNoImage || p.alpha <= 0 || p.scaleX <= 0 || p.scaleY <= 0)
            continue;
        SDL_Texture* tex = imagesCache_->texture(p.shape, 0, std::max(p.scaleX, p.scaleY), false);
        if (!tex)
            continue;
        // Flushed before batch and additive change, since flush() draws with their old values.
        // Sparks of textures A, A, B, A make three batches.
        if (tex != batch || p.additive != additive) {
            flush();
            batch = tex;
            additive = p.additive;
        }
        const ImageInfo& info = images_.info(p.shape);
        const double kx = p.scaleX * box_.scale, ky = p.scaleY * box_.scale;
        const Vec2 at = box_.toOutput({p.x, p.y});
        // Turned about the origin as SDL turns a copy: clockwise by -angle, y down.
        const double r = -p.angle * 3.14159265358979323846 / 180;
        const double c = math::cos(r), s = math::sin(r);
        // Tint and alpha travel with the vertices, so sparks of different colours can share a
        // batch.
        const SDL_Color colour{p.color.r, p.color.g, p.color.b, toByte(p.alpha)};
        // The index of this quad's first corner; the indices count from the start of the batch.
        const int base = static_cast<int>(vertices_.size());
        const double left = -info.origin.x * kx, right = (info.width - info.origin.x) * kx;
        const double top = -info.origin.y * ky, bottom = (info.height - info.origin.y) * ky;
        // Each row holds a corner's distance from the origin in output pixels, then its texture
        // coordinates from 0 to 1.
        const double corners[4][4] = {
            {left, top, 0, 0}, {right, top, 1, 0}, {right, bottom, 1, 1}, {left, bottom, 0, 1}};
        for (const auto& q : corners)
            vertices_.push_back({{static_cast<float>(at.x + q[0] * c - q[1] * s),
                                  static_cast<float>(at.y + q[0] * s + q[1] * c)},
                                 colour,
                                 {static_cast<float>(q[2]), static_cast<float>(q[3])}});
        // Two triangles sharing the diagonal between corners 0 and 2: with a base of 4 they are 4,
        // 5, 6 and 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3})
            indices_.push_back(base + k);
    }
    // The last batch has no change of texture after it to send it off.
    flush();
}

void Renderer::drawTexture(SDL_Texture* tex, const ImageInfo& info, double x, double y, double kx,
                           double ky, double angle, Color tint, double alpha, SDL_BlendMode blend,
                           double offsetX, double offsetY) {
    const Vec2 at = box_.toOutput({x, y});
    // Moved back by the scaled origin, so that the origin falls on the table position: at 300 with
    // an origin of 20 and kx of 1.5, the left edge is 270 and the turning centre is 30 further in,
    // at 300 again.
    const SDL_FRect dst{static_cast<float>(at.x + offsetX - info.origin.x * kx),
                        static_cast<float>(at.y + offsetY - info.origin.y * ky),
                        static_cast<float>(info.width * kx), static_cast<float>(info.height * ky)};
    const SDL_FPoint centre{static_cast<float>(info.origin.x * kx),
                            static_cast<float>(info.origin.y * ky)};
    // Textures are shared between draws and keep their last settings, so all three are set each
    // time.
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, toByte(alpha));
    SDL_SetTextureBlendMode(tex, blend);
    // SDL turns clockwise; the table's angles run counterclockwise.
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -angle, &centre, SDL_FLIP_NONE);
}

// Where a text goes in the output, centred on x with its top at y. drawText() and textBounds()
// both use it, so the damage matches what is drawn.
SDL_Rect Renderer::textRect(const DrawList::Text& t, const TextCache::Entry& e) const {
    const Vec2 at = box_.toOutput({t.x, t.y});
    // While a new size settles the old texts are scaled.
    const double raster = box_.scale / texts_.outputScale();
    const double w0 = e.w * raster, h0 = e.h * raster;
    // A text wider than its font allows is drawn narrower and lower alike, its top edge kept.
    const double fit = fonts_.choices[static_cast<size_t>(t.font)].fit * box_.scale;
    const double k = fit > 0 && w0 > fit ? fit / w0 : 1;
    const int w = static_cast<int>(std::lround(w0 * k));
    const int h = static_cast<int>(std::lround(h0 * k));
    // Whole pixels keep the glyphs sharp.
    return {static_cast<int>(std::lround(at.x - w / 2.0)), static_cast<int>(std::lround(at.y)), w,
            h};
}

void Renderer::drawText(const DrawList::Text& t) {
    const TextCache::Entry& e = texts_.get(t.font, t.text);
    if (!e.texture)
        return;
    const SDL_Rect dst = textRect(t, e);
    // The cache is asked by font and text only, so the colour is applied here and one raster
    // serves every colour.
    SDL_SetTextureColorMod(e.texture.get(), t.color.r, t.color.g, t.color.b);
    SDL_SetTextureAlphaMod(e.texture.get(), 255);
    SDL_RenderCopy(renderer_, e.texture.get(), nullptr, &dst);
}

SDL_Rect Renderer::bounds(const ImageDraw& d) const {
    // The same test as in drawImage(): what is not drawn has empty bounds. The two should change
    // together.
    if (d.image == kNoImage || d.alpha <= 0 || d.scale <= 0)
        return {0, 0, 0, 0};
    return boundsOf(d, d.scale, d.scale);
}

// The upright rectangle around the turned image, in output pixels. The two scales are separate
// because sparks can be stretched along one axis.
SDL_Rect Renderer::boundsOf(const ImageDraw& d, double scaleX, double scaleY) const {
    const ImageInfo& info = images_.info(d.image);
    const double kx = scaleX * box_.scale, ky = scaleY * box_.scale;
    const Vec2 at = box_.toOutput({d.x, d.y});
    // The corners turned on the screen as SDL turns them (clockwise by -angle, y down).
    const double r = -d.angle * 3.14159265358979323846 / 180;
    const double c = math::cos(r), s = math::sin(r);
    // Inverted limits, so that the first corner replaces all four.
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (double dx : {-info.origin.x * kx, (info.width - info.origin.x) * kx})
        for (double dy : {-info.origin.y * ky, (info.height - info.origin.y) * ky}) {
            const double px = dx * c - dy * s, py = dx * s + dy * c;
            x0 = std::min(x0, px);
            x1 = std::max(x1, px);
            y0 = std::min(y0, py);
            y1 = std::max(y1, py);
        }
    // Two pixels more for the smoothing of a turned image.
    const int left = static_cast<int>(std::floor(at.x + x0)) - 2;
    const int top = static_cast<int>(std::floor(at.y + y0)) - 2;
    // The size counts from the widened left and top: corners from 10.3 to 20.6 give a left of 8, a
    // right of 23 and a width of 15.
    return {left, top, static_cast<int>(std::ceil(at.x + x1)) + 2 - left,
            static_cast<int>(std::ceil(at.y + y1)) + 2 - top};
}

SDL_Rect Renderer::textBounds(const DrawList::Text& t) {
    const TextCache::Entry& e = texts_.get(t.font, t.text);
    if (!e.texture)
        return {0, 0, 0, 0};
    const SDL_Rect r = textRect(t, e);
    // One pixel more on each side of the rectangle the text is drawn into.
    return {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
}

SDL_Rect Renderer::particleBounds(const ParticleDraw& p) const {
    if (p.shape == kNoImage || p.alpha <= 0 || p.scaleX <= 0 || p.scaleY <= 0)
        return {0, 0, 0, 0};
    // A spark is measured as an image with the same place and angle; boundsOf() takes the scales
    // as arguments, so the scale in d is left unset.
    ImageDraw d;
    d.image = p.shape;
    d.x = p.x;
    d.y = p.y;
    d.angle = p.angle;
    return boundsOf(d, p.scaleX, p.scaleY);
}

} // namespace six
