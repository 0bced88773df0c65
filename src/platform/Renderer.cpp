// The SDL side of drawing.
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>

namespace six {

namespace {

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
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int tw = 0, th = 0;
    if (!table || SDL_QueryTexture(table, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0)
        return;
    const int left = static_cast<int>(std::lround(box.offsetX));
    const int top = static_cast<int>(std::lround(box.offsetY));
    const int right = static_cast<int>(std::lround(box.offsetX + box.tableW * box.scale));
    const int bottom = static_cast<int>(std::lround(box.offsetY + box.tableH * box.scale));
    const int stripW = std::max(1, static_cast<int>(std::lround(tw * kBackdropStrip / box.tableW)));
    const int stripH = std::max(1, static_cast<int>(std::lround(th * kBackdropStrip / box.tableH)));
    const Uint8 k = toByte(kBackdropBrightness);
    SDL_SetTextureColorMod(table, k, k, k);
    SDL_SetTextureAlphaMod(table, 255);
    SDL_SetTextureBlendMode(table, SDL_BLENDMODE_NONE);
    struct Bar {
        SDL_Rect src, dst;
    };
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
                   double tableH)
    : renderer_(renderer), images_(images), imagesCache_(renderer, images, assetsDir / "images"),
      texts_(renderer, fonts), fonts_(fonts), tableW_(tableW), tableH_(tableH),
      box_(Letterbox::fit(tableW, tableH, tableW, tableH)), backdrop_(images.find("table")) {
    // Every file rasterizes once at start, so a broken one stops the game before it runs.
    imagesCache_.prepareAll();
}

void Renderer::setOutput(int outputW, int outputH) {
    box_ = Letterbox::fit(tableW_, tableH_, outputW, outputH);
    imagesCache_.setOutputScale(box_.scale);
    texts_.setOutputScale(box_.scale);
}

void Renderer::render(const DrawList& list, int outputW, int outputH) {
    setOutput(outputW, outputH);
    SDL_RenderSetClipRect(renderer_, nullptr);
    drawBackdrop(renderer_,
                 backdrop_ == kNoImage ? nullptr : imagesCache_.texture(backdrop_, 0, 1.0), box_,
                 outputW, outputH);
    // Nothing strays into the bars.
    const SDL_Rect clip{static_cast<int>(std::lround(box_.offsetX)),
                        static_cast<int>(std::lround(box_.offsetY)),
                        static_cast<int>(std::lround(tableW_ * box_.scale)),
                        static_cast<int>(std::lround(tableH_ * box_.scale))};
    SDL_RenderSetClipRect(renderer_, &clip);
    for (const DrawList::Item& item : list.items) {
        switch (item.type) {
        case DrawList::Item::Type::Image:
            drawImage(list.images[item.index]);
            break;
        case DrawList::Item::Type::Text:
            drawText(list.texts[item.index]);
            break;
        case DrawList::Item::Type::Particles: {
            const auto& run = list.particleRuns[item.index];
            for (size_t i = run.first; i < run.first + run.count; ++i)
                drawParticle(list.particles[i]);
            break;
        }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.endFrame();
}

void Renderer::drawImage(const ImageDraw& d) {
    if (d.image == kNoImage || d.alpha <= 0 || d.scale <= 0)
        return;
    SDL_Texture* tex = imagesCache_.texture(d.image, d.frame, d.scale);
    if (!tex)
        return;
    const double k = d.scale * box_.scale;
    drawTexture(tex, images_.info(d.image), d.x, d.y, k, k, d.angle, Color{}, d.alpha,
                SDL_BLENDMODE_BLEND);
}

void Renderer::drawParticle(const ParticleDraw& p) {
    if (p.shape == kNoImage || p.alpha <= 0 || p.scaleX <= 0 || p.scaleY <= 0)
        return;
    SDL_Texture* tex = imagesCache_.texture(p.shape, 0, std::max(p.scaleX, p.scaleY));
    if (!tex)
        return;
    drawTexture(tex, images_.info(p.shape), p.x, p.y, p.scaleX * box_.scale, p.scaleY * box_.scale,
                p.angle, p.color, p.alpha, p.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

void Renderer::drawTexture(SDL_Texture* tex, const ImageInfo& info, double x, double y, double kx,
                           double ky, double angle, Color tint, double alpha, SDL_BlendMode blend) {
    const Vec2 at = box_.toOutput({x, y});
    const SDL_FRect dst{static_cast<float>(at.x - info.origin.x * kx),
                        static_cast<float>(at.y - info.origin.y * ky),
                        static_cast<float>(info.width * kx), static_cast<float>(info.height * ky)};
    const SDL_FPoint centre{static_cast<float>(info.origin.x * kx),
                            static_cast<float>(info.origin.y * ky)};
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, toByte(alpha));
    SDL_SetTextureBlendMode(tex, blend);
    // SDL turns clockwise; the table's angles run counterclockwise.
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -angle, &centre, SDL_FLIP_NONE);
}

void Renderer::drawText(const DrawList::Text& t) {
    const TextCache::Entry& e = texts_.get(t.font, t.text);
    if (!e.texture)
        return;
    const Vec2 at = box_.toOutput({t.x, t.y});
    // A text wider than its font allows is drawn narrower and lower alike, its top edge kept.
    const double fit = fonts_.choices[static_cast<size_t>(t.font)].fit * box_.scale;
    const double k = fit > 0 && e.w > fit ? fit / e.w : 1;
    const int w = static_cast<int>(std::lround(e.w * k));
    const int h = static_cast<int>(std::lround(e.h * k));
    // Whole pixels keep the glyphs sharp.
    const SDL_Rect dst{static_cast<int>(std::lround(at.x - w / 2.0)),
                       static_cast<int>(std::lround(at.y)), w, h};
    SDL_SetTextureColorMod(e.texture.get(), t.color.r, t.color.g, t.color.b);
    SDL_SetTextureAlphaMod(e.texture.get(), 255);
    SDL_RenderCopy(renderer_, e.texture.get(), nullptr, &dst);
}

} // namespace six
