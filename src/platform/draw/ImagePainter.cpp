// Drawing and measuring one image, spark or text.
#include "platform/draw/ImagePainter.h"

#include "platform/draw/Rects.h"
#include "runtime/Geometry.h"
#include "runtime/PortableMath.h"

#include <algorithm>
#include <cmath>

namespace six {

// Turns table items into SDL draws and works out the output pixels they cover. Each draw skips
// what cannot be seen, fetches a texture from a cache, maps the table point through the letterbox
// and sets the texture's tint and fade before copying. Sparks can also be gathered into triangle
// batches or handed to a layer. Drawing and measuring share their placing arithmetic for texts,
// and repeat the same turn for images and sparks, so a change to one side has to be matched in the
// other. The exact setting rules out snapping to whole pixels and kept turned copies. The
// references and the renderer are held, not owned, and must outlive the painter.
ImagePainter::ImagePainter(SDL_Renderer* renderer, const ImageManifest& images, ImageCache& cache,
                           TextCache& texts, const FontSet& fonts, const Letterbox& box)
    : renderer_(renderer), images_(images), cache_(cache), texts_(texts), fonts_(fonts), box_(box),
      turned_(renderer) {}

// Picks the cheapest way that fits: a kept turned copy when there is one, otherwise drawTexture.
void ImagePainter::drawImage(const ImageDraw& d, double offsetX, double offsetY) {
    if (d.image == kNoImage || d.alpha <= 0 || d.scale <= 0)
        return;
    SDL_Texture* tex = cache_.texture(d.image, d.frame, d.scale, exact_);
    if (!tex)
        return;
    // Brings the angle into 0 up to 360, negative ones too: -90 becomes 270 and 450 becomes 90. A
    // full turn becomes 0 and so needs no turned copy.
    const double turn = std::fmod(std::fmod(d.angle, 360.0) + 360.0, 360.0);
    if (!exact_ && turned_.kept() && turn != 0 && drawTurned(tex, d, turn, offsetX, offsetY))
        return;
    const double k = d.scale * box_.scale;
    // An opaque image, unturned and at full alpha, is copied over what lies under it.
    const bool copy = d.angle == 0 && d.alpha >= 1 && ImageCache::opaque(tex);
    drawTexture(tex, images_.info(d.image), d.x, d.y, k, k, d.angle, Color{}, d.alpha,
                copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, offsetX, offsetY);
}

// Applies the same early tests as drawImage and the same snapping as copy(), and has to change
// along with them. A draw that would be skipped or stretched answers false.
bool ImagePainter::copiesWhole(const ImageDraw& d, const SDL_Rect& within) {
    if (d.image == kNoImage || d.alpha <= 0 || d.scale <= 0 || d.angle != 0)
        return false;
    SDL_Texture* tex = cache_.texture(d.image, d.frame, d.scale, exact_);
    const double k = d.scale * box_.scale;
    SDL_Rect whole{0, 0, 0, 0}, in{0, 0, 0, 0};
    return tex && atOwnSize(tex, placeOf(images_.info(d.image), d.x, d.y, k, k), &whole) &&
           SDL_IntersectRect(&whole, &within, &in) && SDL_RectEquals(&in, &whole);
}

bool ImagePainter::atOwnSize(SDL_Texture* tex, const SDL_FRect& dst, SDL_Rect* whole) const {
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    // A texture 101 wide meant for 100.6 is off by 0.4 and is copied at 101; meant for 99.5 it is
    // off by 1.5 and must be stretched. Nothing is written to `whole` on a false answer.
    if (exact_ || std::abs(dst.w - static_cast<float>(w)) >= 1 ||
        std::abs(dst.h - static_cast<float>(h)) >= 1)
        return false;
    *whole = {static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), w, h};
    return true;
}

void ImagePainter::copy(SDL_Texture* tex, const SDL_FRect& dst) {
    SDL_Rect whole{0, 0, 0, 0};
    if (atOwnSize(tex, dst, &whole)) {
        SDL_RenderCopy(renderer_, tex, nullptr, &whole);
        return;
    }
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

// Returns false before anything is drawn, so that drawImage can fall back to turning the texture
// itself.
bool ImagePainter::drawTurned(SDL_Texture* tex, const ImageDraw& d, double turn, double offsetX,
                              double offsetY) {
    SDL_Texture* turned = turned_.get(tex, turn, cache_.replacements());
    if (!turned)
        return false;
    // Turned about the image's centre; the origin's turn carries that centre along.
    const double k = d.scale * box_.scale;
    const ImageInfo& info = images_.info(d.image);
    int tw = 0, th = 0, w = 0, h = 0;
    SDL_QueryTexture(turned, nullptr, nullptr, &tw, &th);
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    // The place is worked out with the angle in whole degrees, 44.6 as 45, and negated because y
    // runs down on the screen.
    const double r = degToRad(-std::round(turn));
    const double cx = (info.width / 2 - info.origin.x) * k;
    const double cy = (info.height / 2 - info.origin.y) * k;
    const Vec2 at = box_.toOutput({d.x, d.y});
    // Carries the centre around the origin. With a centre 50 pixels right of the origin and a turn
    // of 90, cos is 0 and sin is -1, so it ends 50 pixels above.
    const double px = at.x + offsetX + cx * math::cos(r) - cy * math::sin(r);
    const double py = at.y + offsetY + cx * math::sin(r) + cy * math::cos(r);
    // The turned copy is larger than the image, so its size on the screen comes from the unturned
    // texture's ratio. An image 50 wide at k = 2 with a texture of 100 gives 1, and a turned copy
    // 142 wide is drawn 142 wide. One ratio serves both directions, as an image has a single
    // scale.
    const double kx = info.width * k / w; // output pixels per texture pixel
    const SDL_FRect dst{static_cast<float>(px - tw * kx / 2), static_cast<float>(py - th * kx / 2),
                        static_cast<float>(tw * kx), static_cast<float>(th * kx)};
    SDL_SetTextureColorMod(turned, 255, 255, 255);
    SDL_SetTextureAlphaMod(turned, toByte(d.alpha));
    copy(turned, dst);
    return true;
}

void ImagePainter::drawParticle(const ParticleDraw& p) {
    if (p.shape == kNoImage || p.alpha <= 0 || p.scaleX <= 0 || p.scaleY <= 0)
        return;
    // The larger of the two scales chooses the texture, as one texture serves both directions.
    SDL_Texture* tex = cache_.texture(p.shape, 0, std::max(p.scaleX, p.scaleY), exact_);
    if (!tex)
        return;
    drawTexture(tex, images_.info(p.shape), p.x, p.y, p.scaleX * box_.scale, p.scaleY * box_.scale,
                p.angle, p.color, p.alpha, p.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

// Keeps the drawing order: a batch ends when the texture or the blending changes, so shapes A, A,
// B, A take three calls. Skipped sparks do not break a batch.
void ImagePainter::drawParticles(const ParticleDraw* first, size_t count) {
    SDL_Texture* batch = nullptr;
    bool additive = false;
    auto flush = [&] {
        // The first spark gets here with no batch yet, and then there is nothing to send.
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
        SDL_Texture* tex = cache_.texture(p.shape, 0, std::max(p.scaleX, p.scaleY), false);
        if (!tex)
            continue;
        if (tex != batch || p.additive != additive) {
            flush();
            batch = tex;
            additive = p.additive;
        }
        batchParticle(p);
    }
    // The last batch has no following change to send it.
    flush();
}

// The layer's begin() must succeed before sparks are added, and end() must come before made() is
// asked. The blending flag of the sparks is not looked at, so the caller has to pass a run that is
// added.
bool ImagePainter::laySparks(SparkLayers& layers, size_t run, const ParticleDraw* first,
                             size_t count, const SDL_Rect& box) {
    if (!layers.begin(run, box, cache_.replacements()))
        return false;
    for (size_t i = 0; i < count; ++i) {
        const ParticleDraw& p = first[i];
        if (p.shape == kNoImage || p.alpha <= 0 || p.scaleX <= 0 || p.scaleY <= 0)
            continue;
        SDL_Texture* tex = cache_.texture(p.shape, 0, std::max(p.scaleX, p.scaleY), false);
        if (!tex)
            continue;
        SDL_Vertex corners[4];
        sparkCorners(p, corners);
        const SDL_FPoint at[4] = {corners[0].position, corners[1].position, corners[2].position,
                                  corners[3].position};
        // The four corners carry the same colour, so the first one's speaks for the spark.
        layers.add(tex, at, corners[0].color);
    }
    layers.end();
    return layers.made(run);
}

// Scales the corners relative to the origin, turns them, and only then moves them to the output
// point. For a 16 by 16 shape with its origin at the centre, at scale 1 and 90 degrees, the top
// left corner (-8, -8) goes to (-8, 8), the bottom left.
void ImagePainter::sparkCorners(const ParticleDraw& p, SDL_Vertex (&out)[4]) const {
    const ImageInfo& info = images_.info(p.shape);
    const double kx = p.scaleX * box_.scale, ky = p.scaleY * box_.scale;
    const Vec2 at = box_.toOutput({p.x, p.y});
    // Turned about the origin as SDL turns a copy: clockwise by -angle, y down.
    const double r = degToRad(-p.angle);
    const double c = math::cos(r), s = math::sin(r);
    const SDL_Color colour{p.color.r, p.color.g, p.color.b, toByte(p.alpha)};
    const double left = -info.origin.x * kx, right = (info.width - info.origin.x) * kx;
    const double top = -info.origin.y * ky, bottom = (info.height - info.origin.y) * ky;
    // Each row is x, y and the texture coordinates, going round the shape; batchParticle relies on
    // that order for its triangles.
    const double corners[4][4] = {
        {left, top, 0, 0}, {right, top, 1, 0}, {right, bottom, 1, 1}, {left, bottom, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        const auto& q = corners[i];
        out[i] = {{static_cast<float>(at.x + q[0] * c - q[1] * s),
                   static_cast<float>(at.y + q[0] * s + q[1] * c)},
                  colour,
                  {static_cast<float>(q[2]), static_cast<float>(q[3])}};
    }
}

void ImagePainter::batchParticle(const ParticleDraw& p) {
    SDL_Vertex corners[4];
    sparkCorners(p, corners);
    // Taken before the corners are added, so it is the place of this spark's first one. The second
    // spark of a batch starts at 4 and gives 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    for (int k : {0, 1, 2, 0, 2, 3})
        indices_.push_back(base + k);
}

void ImagePainter::drawTexture(SDL_Texture* tex, const ImageInfo& info, double x, double y,
                               double kx, double ky, double angle, Color tint, double alpha,
                               SDL_BlendMode blend, double offsetX, double offsetY) {
    const SDL_FRect dst = placeOf(info, x, y, kx, ky, offsetX, offsetY);
    // SDL measures the centre of turning from the top left of dst, so this is the scaled origin,
    // which keeps it on its table point.
    const SDL_FPoint centre{static_cast<float>(info.origin.x * kx),
                            static_cast<float>(info.origin.y * ky)};
    // Tint, fade and blending stay with a texture between draws, and cached textures are shared,
    // so all three are set each time.
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, toByte(alpha));
    SDL_SetTextureBlendMode(tex, blend);
    // An unturned image is a plain copy: SDL's software renderer makes a turned copy of the
    // whole texture for every turned draw, even by no angle at all.
    if (angle == 0) {
        copy(tex, dst);
        return;
    }
    // SDL turns clockwise; the table's angles run counterclockwise.
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -angle, &centre, SDL_FLIP_NONE);
}

// With the point at 300, an origin of 20 and a scale of 1.5 the left edge is 270, and a width of
// 40 becomes 60. The offset is in output pixels and is not scaled.
SDL_FRect ImagePainter::placeOf(const ImageInfo& info, double x, double y, double kx, double ky,
                                double offsetX, double offsetY) const {
    const Vec2 at = box_.toOutput({x, y});
    return {static_cast<float>(at.x + offsetX - info.origin.x * kx),
            static_cast<float>(at.y + offsetY - info.origin.y * ky),
            static_cast<float>(info.width * kx), static_cast<float>(info.height * ky)};
}

SDL_Rect ImagePainter::textRect(const DrawList::Text& t, const TextCache::Entry& e) const {
    const Vec2 at = box_.toOutput({t.x, t.y});
    // While a new size settles the old texts are scaled.
    const double raster = box_.scale / texts_.outputScale();
    const double w0 = e.w * raster, h0 = e.h * raster;
    // A text wider than its font allows is drawn narrower and lower alike, its top edge kept.
    const double fit = fonts_.choices[static_cast<size_t>(t.font)].fit * box_.scale;
    // A limit of 200 at scale 1.5 is 300 pixels: a text 400 by 40 gets k = 0.75 and is drawn 300
    // by 30. A limit of 0 leaves the size alone.
    const double k = fit > 0 && w0 > fit ? fit / w0 : 1;
    const int w = static_cast<int>(std::lround(w0 * k));
    const int h = static_cast<int>(std::lround(h0 * k));
    // Whole pixels keep the glyphs sharp.
    return {static_cast<int>(std::lround(at.x - w / 2.0)), static_cast<int>(std::lround(at.y)), w,
            h};
}

void ImagePainter::drawText(const DrawList::Text& t) {
    const TextCache::Entry& e = texts_.get(t.font, t.text);
    if (!e.texture)
        return;
    const SDL_Rect dst = textRect(t, e);
    // The cached texture may have been drawn in another colour before, so the tint is set anew.
    SDL_SetTextureColorMod(e.texture.get(), t.color.r, t.color.g, t.color.b);
    SDL_SetTextureAlphaMod(e.texture.get(), 255);
    SDL_RenderCopy(renderer_, e.texture.get(), nullptr, &dst);
}

// Nothing drawn gives an empty rectangle, which adds no damage; the tests must stay those of
// drawImage.
SDL_Rect ImagePainter::bounds(const ImageDraw& d) const {
    if (d.image == kNoImage || d.alpha <= 0 || d.scale <= 0)
        return {0, 0, 0, 0};
    return boundsOf(d, d.scale, d.scale);
}

SDL_Rect ImagePainter::boundsOf(const ImageDraw& d, double scaleX, double scaleY) const {
    const ImageInfo& info = images_.info(d.image);
    const double kx = scaleX * box_.scale, ky = scaleY * box_.scale;
    const Vec2 at = box_.toOutput({d.x, d.y});
    // The corners turned on the screen as SDL turns them (clockwise by -angle, y down).
    const double r = degToRad(-d.angle);
    const double c = math::cos(r), s = math::sin(r);
    // Starts beyond any real place, so the first corner replaces all four limits.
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
    // The width runs from the widened left edge to the widened right one: edges at 10.3 and 50.2
    // give left 8, right 53 and a width of 45.
    return {left, top, static_cast<int>(std::ceil(at.x + x1)) + 2 - left,
            static_cast<int>(std::ceil(at.y + y1)) + 2 - top};
}

// Goes through the same cache entry and textRect as drawText, so both agree on the place, with one
// pixel to spare on each side.
SDL_Rect ImagePainter::textBounds(const DrawList::Text& t) {
    const TextCache::Entry& e = texts_.get(t.font, t.text);
    if (!e.texture)
        return {0, 0, 0, 0};
    const SDL_Rect r = textRect(t, e);
    return {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
}

SDL_Rect ImagePainter::particleBounds(const ParticleDraw& p) const {
    if (p.shape == kNoImage || p.alpha <= 0 || p.scaleX <= 0 || p.scaleY <= 0)
        return {0, 0, 0, 0};
    // Only the image, place and angle are read from this by boundsOf. The scales are passed apart
    // because a spark has two and an ImageDraw one.
    ImageDraw d;
    d.image = p.shape;
    d.x = p.x;
    d.y = p.y;
    d.angle = p.angle;
    return boundsOf(d, p.scaleX, p.scaleY);
}

} // namespace six
