// The renderer's presents: the size settling, the damage measured, the list drawn in order
// (single items by the painter, still runs from their layers) into the kept picture.
#include "platform/draw/Renderer.h"

#include "platform/draw/Backdrop.h"
#include "platform/draw/Rects.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace six {

// Draws a list of images, texts and particles letterboxed into an output: render() draws it whole
// and exact, present() only where it changed. A present lets settle() follow the output's size,
// has measure() record where each item lies, then has drawItems() draw the items in list order,
// whole or once for each damaged area. held_ says which target still has the last picture whole,
// and a present whose target lacks it marks all as damaged. Drawing within an area reads what
// measure() recorded for the same list, so measuring comes first.
Renderer::Renderer(SDL_Renderer* renderer, const ImageManifest& images,
                   const std::filesystem::path& assetsDir, const FontSet& fonts, double tableW,
                   double tableH, int outputW, int outputH)
    : Renderer(
          renderer,
          [&] {
              auto cache = std::make_unique<ImageCache>(images, assetsDir / "images");
              cache->start(Letterbox::fit(tableW, tableH, outputW, outputH).scale);
              return cache;
          }(),
          images, fonts, tableW, tableH, outputW, outputH) {}

// Members are initialised in the order the header declares them, not the order here. texts_ comes
// before box_ and so works out the scale for itself; painter_ and layers_ are given the caches and
// box_, which must stay declared ahead of them.
Renderer::Renderer(SDL_Renderer* renderer, std::unique_ptr<ImageCache> started,
                   const ImageManifest& images, const FontSet& fonts, double tableW, double tableH,
                   int outputW, int outputH)
    : renderer_(renderer), imagesCache_(std::move(started)),
      texts_(renderer, fonts, Letterbox::fit(tableW, tableH, outputW, outputH).scale),
      tableW_(tableW), tableH_(tableH), box_(Letterbox::fit(tableW, tableH, outputW, outputH)),
      backdrop_(images.find("table")),
      painter_(renderer, images, *imagesCache_, texts_, fonts, box_),
      layers_(renderer, painter_, *imagesCache_, box_, table_), kept_(renderer),
      sparkLayers_(renderer) {
    SDL_RendererInfo info;
    // A renderer made over a plain surface has no window and does not count. The name is read
    // last, once the call before it has filled in info.
    outputKeeps_ = SDL_RenderGetWindow(renderer) && SDL_GetRendererInfo(renderer, &info) == 0 &&
                   std::string_view(info.name) == "software";
    if (outputKeeps_)
        base_ =
            std::make_unique<StillBase>(renderer, painter_, *imagesCache_,
                                        SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer)));
    imagesCache_->bind(renderer);
    // Every file rasterizes once at start, so a broken one stops the game before it runs.
    imagesCache_->start(box_.scale); // nothing new when it was started at this scale
    imagesCache_->finish();
    // The drawn and the shown size start equal, so a first present at this size is not taken for a
    // resize.
    setOutput(outputW, outputH);
    show(outputW, outputH);
}

Renderer::~Renderer() = default;

void Renderer::setOutput(int outputW, int outputH) {
    outputW_ = outputW;
    outputH_ = outputH;
    box_ = Letterbox::fit(tableW_, tableH_, outputW, outputH);
    // Offset and size are each rounded to the nearest pixel: an offset of 10.5 becomes 11, a width
    // of 1279.4 becomes 1279. This rectangle is the clip, the limit of the damage and the source
    // of a scaled copy.
    table_ = {static_cast<int>(std::lround(box_.offsetX)),
              static_cast<int>(std::lround(box_.offsetY)),
              static_cast<int>(std::lround(tableW_ * box_.scale)),
              static_cast<int>(std::lround(tableH_ * box_.scale))};
}

void Renderer::clearOutput(const Letterbox& box, int outputW, int outputH) {
    // The bars lie outside the table, so a clip left from earlier drawing would cut them off.
    SDL_RenderSetClipRect(renderer_, nullptr);
    drawBackdrop(renderer_,
                 backdrop_ == kNoImage ? nullptr
                                       : imagesCache_->texture(backdrop_, 0, 1.0, painter_.exact()),
                 box, outputW, outputH);
}

void Renderer::begin() {
    clearOutput(box_, outputW_, outputH_);
    // Nothing strays into the bars.
    SDL_RenderSetClipRect(renderer_, &table_);
}

// Each path through present() ends here once, after its last drawing, as the text cache and the
// still layers are told that the frame is over.
void Renderer::end() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.endFrame();
    layers_.release();
}

void Renderer::render(const DrawList& list, int outputW, int outputH) {
    // Exact drawing takes sparks one at a time, and passing no frames below keeps each run of
    // images at a length of one. The output is set before the scales, which are read from the new
    // box_.
    painter_.setExact(true);
    setOutput(outputW, outputH);
    show(outputW, outputH);
    imagesCache_->setOutputScale(box_.scale);
    texts_.setOutputScale(box_.scale);
    begin();
    drawItems(list, list.images, list.particles, nullptr, nullptr);
    end();
    redrawWhole(); // (drawn over the output, and not as a present)
}

// Leaves box_ and table_ alone: while a size settles, the picture is still drawn by those and only
// shown by shown_.
void Renderer::show(int outputW, int outputH) {
    shownW_ = outputW;
    shownH_ = outputH;
    shown_ = Letterbox::fit(tableW_, tableH_, outputW, outputH);
}

bool Renderer::settling() const {
    // The drawn size, the images' scale and the texts' scale can each lag behind. The tolerance
    // lets scales that differ only by rounding count as equal.
    return outputW_ != shownW_ || outputH_ != shownH_ ||
           std::abs(imagesCache_->outputScale() - box_.scale) > 1e-9 ||
           std::abs(texts_.outputScale() - box_.scale) > 1e-9;
}

bool Renderer::wantsPresent(int outputW, int outputH, double now) {
    if (outputW != shownW_ || outputH != shownH_)
        return true;
    // With a size changed at 10.00 s this is false at 10.10 and true at 10.20.
    if (settling() && now - sizeChanged_ >= kSettleSeconds)
        return true;
    // Rasters taken in here are drawn whole by the next present.
    if (imagesCache_->collect() > 0) {
        // Marked here because the rasters are already taken in, and present() invalidates only for
        // those its own collect() counts.
        damage_.invalidate();
        return true;
    }
    return false;
}

double Renderer::untilWanted(double now) const {
    // Changed at 10.00 s and asked at 10.10, this gives 0.05; a wait already over gives 0, not a
    // negative time.
    if (settling())
        return std::max(0.0, sizeChanged_ + kSettleSeconds - now);
    if (!imagesCache_->settled())
        return 1.0 / 60; // rasters in the making: look for them at the display's pace
    return 1e9;
}

void Renderer::settle(int outputW, int outputH, double now) {
    if (outputW != shownW_ || outputH != shownH_) {
        show(outputW, outputH);
        // Each new size restarts the wait, so a window being dragged is not rasterized anew at
        // each step.
        sizeChanged_ = now;
    }
    settled_ = now - sizeChanged_ >= kSettleSeconds;
    // Without a kept picture there is nothing to show scaled, so the drawn size follows at once;
    // rasters and texts still wait for the size to settle.
    if ((settled_ || !kept_.works()) && (outputW_ != shownW_ || outputH_ != shownH_)) {
        setOutput(shownW_, shownH_);
        damage_.invalidate();
    }
    if (!settled_)
        return;
    // No damage is marked for the images here: their new rasters are noticed by collect() as they
    // come in. Texts have no such signal, so their change of scale marks it below.
    if (std::abs(imagesCache_->outputScale() - box_.scale) > 1e-9)
        imagesCache_->rescale(box_.scale);
    if (std::abs(texts_.outputScale() - box_.scale) > 1e-9) {
        texts_.setOutputScale(box_.scale);
        damage_.invalidate();
    }
}

void Renderer::present(FrameBlend& frames, double t, int outputW, int outputH, double now) {
    painter_.setExact(false);
    settle(outputW, outputH, now);
    if (imagesCache_->collect() > 0)
        damage_.invalidate();
    // Straight into the output where it keeps its pixels, unless the picture is shown scaled
    // (a size settling).
    const bool straight = outputKeeps_ && outputW_ == shownW_ && outputH_ == shownH_;
    // Drawing only what changed needs the last picture under it. If that went elsewhere, or
    // nowhere, the whole has to be drawn; the same holds for the kept picture below.
    if (straight && held_ != Held::Output)
        damage_.invalidate();
    // Items address images and sparks by index, so the blended vectors have to keep the newest
    // list's numbering.
    const DrawList& list = frames.newest();
    const std::vector<ImageDraw>& images = frames.imagesAt(t);
    const std::vector<ParticleDraw>& sparks = frames.particlesAt(t);
    // Straight into the output, runs of sparks are added onto its own pixels.
    sparkLayers_.newPresent(straight ? SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_))
                                     : nullptr);
    if (!straight && held_ != Held::Kept)
        damage_.invalidate();
    // The reasons found so far for a whole drawing are marked before this, since measuring turns
    // them into the areas to draw.
    measure(list, images, sparks);
    if (straight) {
        drawKept(list, images, sparks, frames, nullptr);
        held_ = Held::Output;
        end();
        return;
    }
    if (base_)
        base_->release(); // (the output's size settling)
    // The first present is drawn whole straight into the output, unless it is shown scaled (a
    // size settling): making the kept picture, drawing into it and copying it out wait for the
    // next (on OpenGL run by the CPU, the first use of each costs the first present 4 ms).
    const bool first = !presented_ && outputW_ == shownW_ && outputH_ == shownH_;
    presented_ = true;
    // On a first present framed() is not called at all, so no texture is made yet. Later this
    // branch serves renderers that cannot keep a picture, which then draw everything each time.
    if (first || !framed()) {
        begin();
        drawItems(list, images, sparks, &frames, nullptr);
        end();
        // No target counts as holding this picture, so the next present starts from a whole
        // drawing.
        held_ = Held::None;
        return;
    }
    drawKept(list, images, sparks, frames, kept_.texture());
    held_ = Held::Kept;
    // drawKept() has set the render target back to the output, which this copy goes to.
    showKept();
    end();
}

void Renderer::drawKept(const DrawList& list, const std::vector<ImageDraw>& images,
                        const std::vector<ParticleDraw>& sparks, const FrameBlend& frames,
                        SDL_Texture* into) {
    // drawItems() hands target_ to the still layers, so it has to match the render target for as
    // long as items are drawn.
    target_ = into;
    SDL_SetRenderTarget(renderer_, target_);
    if (damage_.whole()) {
        begin();
        drawItems(list, images, sparks, &frames, nullptr);
    } else {
        // Straight into the output, an area starts from the still base where it serves.
        const bool fromBase = !into && base_ && startsWithBase(list, images, frames);
        if (fromBase)
            takeBase(list, images, frames);
        for (const SDL_Rect& r : damage_.rects()) {
            SDL_RenderSetClipRect(renderer_, &r);
            if (fromBase &&
                base_->draw(baseDraws_.data(), baseDraws_.size(), table_, outputW_, outputH_, r)) {
                // The base stands for the first items without a gap: if it holds 3 draws, drawing
                // goes on from item 3. Where the base cannot draw the area, the code below starts
                // it from black with the full list.
                drawItems(list, images, sparks, &frames, &r, baseDraws_.size());
                continue;
            }
            // Without blending, black replaces the old pixels outright; otherwise translucent
            // items would pile up on their own earlier drawing.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &r);
            drawItems(list, images, sparks, &frames, &r);
        }
    }
    target_ = nullptr;
    SDL_SetRenderTarget(renderer_, nullptr);
    // Drawn straight into the output, the target never changed, and the last area's clip would
    // still hold.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::showKept() {
    SDL_Texture* picture = kept_.texture();
    if (outputW_ == shownW_ && outputH_ == shownH_) {
        // The texture can be larger than the output: one remade for 1000 x 700 is 1024 x 768. Only
        // the corner in use is copied, pixel for pixel.
        const SDL_Rect whole{0, 0, outputW_, outputH_};
        SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer_, picture, &whole, &whole);
        return;
    }
    // The picture's own bars belong to the old size, so bars are drawn anew and only its table
    // part is stretched into place.
    clearOutput(shown_, shownW_, shownH_);
    const SDL_FRect to{static_cast<float>(shown_.offsetX), static_cast<float>(shown_.offsetY),
                       static_cast<float>(tableW_ * shown_.scale),
                       static_cast<float>(tableH_ * shown_.scale)};
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    SDL_RenderCopyF(renderer_, picture, &table_, &to);
}

bool Renderer::framed() {
    switch (kept_.fit(outputW_, outputH_)) {
    case KeptPicture::Fit::None:
        return false;
    case KeptPicture::Fit::Kept:
        return true;
    case KeptPicture::Fit::Made:
        // measure() has already run for the old picture, so finish() must run again for the areas
        // to cover the whole table.
        damage_.invalidate();
        damage_.finish(table_); // everything, for the new picture
        return true;
    }
    return false;
}

void Renderer::measure(const DrawList& list, const std::vector<ImageDraw>& images,
                       const std::vector<ParticleDraw>& sparks) {
    // Each item adds one piece, in list order, because drawItems() looks pieces up by item number.
    // A new item type has to add one as well.
    damage_.begin();
    for (const DrawList::Item& item : list.items) {
        switch (item.type) {
        case DrawList::Item::Type::Image: {
            const ImageDraw& d = images[item.index];
            damage_.addImage(d, [&] { return painter_.bounds(d); });
            break;
        }
        case DrawList::Item::Type::Text: {
            const DrawList::Text& t = list.texts[item.index];
            damage_.addText(t, [&] { return painter_.textBounds(t); });
            break;
        }
        case DrawList::Item::Type::Particles: {
            const auto& run = list.particleRuns[item.index];
            const ParticleDraw* first = sparks.data() + run.first;
            damage_.addParticles(first, run.count,
                                 [&](const ParticleDraw& p) { return painter_.particleBounds(p); });
            break;
        }
        }
    }
    damage_.finish(table_);
}

bool Renderer::startsWithBase(const DrawList& list, const std::vector<ImageDraw>& images,
                              const FrameBlend& frames) const {
    // A first run of kMinRun images or more is left to the still layers. The test for an empty
    // list must stay ahead of front().
    return !list.items.empty() && list.items.front().type == DrawList::Item::Type::Image &&
           backdrop_ != kNoImage && images[list.items.front().index].image == backdrop_ &&
           stillRun(list, 0, &frames) < StillLayers::kMinRun;
}

void Renderer::takeBase(const DrawList& list, const std::vector<ImageDraw>& images,
                        const FrameBlend& frames) {
    baseDraws_.assign(1, images[list.items.front().index]);
    const size_t still = stillRun(list, 0, &frames);
    // Stops at the first image that is not copied whole: skipping it would break the rule that the
    // base holds an unbroken start of the list.
    for (size_t k = 1; k < still && painter_.copiesWhole(images[list.items[k].index], table_); ++k)
        baseDraws_.push_back(images[list.items[k].index]);
}

void Renderer::drawItems(const DrawList& list, const std::vector<ImageDraw>& images,
                         const std::vector<ParticleDraw>& sparks, const FrameBlend* frames,
                         const SDL_Rect* area, size_t first) {
    const auto& items = list.items;
    const auto& pieces = damage_.pieces();
    // Within an area, only what reaches into it.
    const auto reaches = [&](size_t k) {
        // Pieces are read only when an area is given, so render(), which measures nothing, can
        // draw with none.
        SDL_Rect in;
        return !area || SDL_IntersectRect(&pieces[k].bounds, area, &in) == SDL_TRUE;
    };
    for (size_t k = first; k < items.size();) {
        const DrawList::Item& item = items[k];
        switch (item.type) {
        case DrawList::Item::Type::Image: {
            // The layer gets a pointer and a count, so a run's images must lie side by side in the
            // vector. If it declines, they are drawn one by one.
            const size_t end = k + stillRun(list, k, frames);
            if (end - k >= StillLayers::kMinRun &&
                layers_.draw(&images[item.index], end - k, area, settled_, target_)) {
                // (Drawn by the still layers.)
            } else {
                for (size_t i = k; i < end; ++i)
                    if (reaches(i))
                        painter_.drawImage(images[items[i].index]);
            }
            // k jumps past the run, and the continue avoids the ++k below, which would skip an
            // item.
            k = end;
            continue;
        }
        case DrawList::Item::Type::Text:
            if (reaches(k))
                painter_.drawText(list.texts[item.index]);
            break;
        case DrawList::Item::Type::Particles: {
            if (!reaches(k))
                break;
            const auto& run = list.particleRuns[item.index];
            if (painter_.exact()) {
                for (size_t i = run.first; i < run.first + run.count; ++i)
                    painter_.drawParticle(sparks[i]);
            } else if (drawSparkLayer(k, run, item.index, sparks)) {
                // (Added from its layer.)
            } else if (area) {
                // Within an area only the sparks that reach into it, in their order.
                sparksIn_.clear();
                SDL_Rect in;
                // Bounds are counted within the run but sparks across the whole list: with
                // run.first 10, i = 2 means spark 12.
                for (size_t i = 0; i < run.count; ++i)
                    if (SDL_IntersectRect(&damage_.sparkBounds(pieces[k], i), area, &in))
                        sparksIn_.push_back(sparks[run.first + i]);
                painter_.drawParticles(sparksIn_.data(), sparksIn_.size());
            } else {
                painter_.drawParticles(&sparks[run.first], run.count);
            }
            break;
        }
        }
        ++k;
    }
}

bool Renderer::drawSparkLayer(size_t k, const DrawList::ParticleRun& run, size_t runIndex,
                              const std::vector<ParticleDraw>& sparks) {
    if (!sparkLayers_.work())
        return false;
    // The sums are made once a present: with three damaged areas, the first that reaches the run
    // makes the layer and the others only add it.
    if (!sparkLayers_.made(runIndex)) {
        const ParticleDraw* first = sparks.data() + run.first;
        // Sparks can be summed apart from the picture only if all are added; a blended one depends
        // on what lies under it.
        if (!std::all_of(first, first + run.count,
                         [](const ParticleDraw& p) { return p.additive; }))
            return false;
        SDL_Rect box{0, 0, 0, 0};
        // Sums outside the table would be clipped anyway. Without an overlap the box has no
        // positive size, and SparkLayers::begin() opens no layer for such a box.
        SDL_IntersectRect(&damage_.pieces()[k].bounds, &table_, &box);
        if (!painter_.laySparks(sparkLayers_, runIndex, first, run.count, box))
            return false;
    }
    sparkLayers_.draw(runIndex);
    return true;
}

size_t Renderer::stillRun(const DrawList& list, size_t k, const FrameBlend* frames) const {
    // A run of images that lay still since the last frame comes from a layer.
    const auto& items = list.items;
    // Item k, which must be an image, counts untested, so the result is at least 1 and drawItems()
    // always moves on. Still images at 4, 5 and 6 before a text give 3 from k = 4.
    size_t end = k + 1;
    if (frames && layers_.work() && frames->still(items[k].index))
        while (end < items.size() && items[end].type == DrawList::Item::Type::Image &&
               frames->still(items[end].index))
            ++end;
    return end - k;
}

} // namespace six
