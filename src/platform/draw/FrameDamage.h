// What changed on the screen since the last present, gathered into a few rectangles: only those
// are drawn anew, and the rest of the last picture stands.
#pragma once

#include "platform/draw/Rects.h"
#include "runtime/DrawList.h"

#include <SDL.h>
#include <cstdint>
#include <vector>

namespace six {

// Each thing drawn (an image, a text, a run of sparks) is found again in the last present's
// drawing by who drew it; the places of those that moved, changed, came, went or changed places
// in the order are the damage.
class FrameDamage {
public:
    enum class Kind : std::uint8_t { Image, Text, Particles };
    struct Piece {
        Kind kind = Kind::Image;
        std::uint32_t ordinal = 0; // among one source's images; among texts or runs otherwise
        std::uint64_t source = 0;
        SDL_Rect bounds{0, 0, 0, 0}; // output pixels
        std::uint32_t value = 0;     // where its value lies in the store of its kind
        std::uint32_t boxes = 0;     // a run of sparks: where its sparks' own places begin
    };

    // The damage is gathered on a grid of this many output pixels a side.
    static constexpr int kTile = 32;

    // Starts this present's drawing.
    void begin();
    // One thing drawn, in drawing order; `bounds()` gives its output pixels and is only asked
    // when it is not drawn exactly as in the last present.
    template <class B> void addImage(const ImageDraw& d, B&& bounds) {
        const bool again = !pieces_.empty() && pieces_.back().kind == Kind::Image &&
                           pieces_.back().source == d.source;
        add({Kind::Image, again ? pieces_.back().ordinal + 1 : 0, d.source, {}, 0}, &d, nullptr,
            nullptr, 0, bounds);
    }
    template <class B> void addText(const DrawList::Text& t, B&& bounds) {
        add({Kind::Text, texts_++, 0, {}, 0}, nullptr, &t, nullptr, 0, bounds);
    }
    // A run of sparks is damaged spark by spark (a trail's sparks lie far apart): `boundsOf`
    // gives one spark's output pixels.
    template <class B> void addParticles(const ParticleDraw* p, size_t n, B&& boundsOf) {
        const auto first = static_cast<std::uint32_t>(boxes_.size());
        add({Kind::Particles, runs_++, 0, {}, 0, first}, nullptr, nullptr, p, n, [&] {
            SDL_Rect all{0, 0, 0, 0};
            for (size_t i = 0; i < n; ++i) {
                const SDL_Rect r = boundsOf(p[i]);
                boxes_.push_back(r);
                all = unite(all, r);
            }
            return all;
        });
        if (n > 0 && boxes_.size() == first) { // drawn as before: its sparks' places too
            const Piece& last = pieces_last_[static_cast<size_t>(matches_.back())];
            boxes_.insert(boxes_.end(), boxesLast_.begin() + last.boxes,
                          boxesLast_.begin() + last.boxes + static_cast<std::ptrdiff_t>(n));
        }
    }
    // Compares with the last present within the table's output pixels.
    void finish(const SDL_Rect& table);
    // Everything is damaged at the next finish() (a new size, new rasters, a lost picture);
    // called before begin(), the places of the things drawn are taken anew too.
    void invalidate() { whole_ = true; }

    // After finish(): everything is to be drawn anew, or just these rectangles.
    bool whole() const { return wholeNow_; }
    const std::vector<SDL_Rect>& rects() const { return rects_; }
    // This present's pieces, one per draw list item, in drawing order.
    const std::vector<Piece>& pieces() const { return pieces_; }
    // The output pixels of a run of sparks' i-th spark, for a piece of this present.
    const SDL_Rect& sparkBounds(const Piece& p, size_t i) const { return boxes_[p.boxes + i]; }

private:
    struct Store {
        std::vector<ImageDraw> images;
        std::vector<DrawList::Text> texts;
        std::vector<ParticleDraw> particles;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> runs; // first, count
        void clear() {
            images.clear();
            texts.clear();
            particles.clear();
            runs.clear();
        }
    };

    template <class B>
    void add(Piece piece, const ImageDraw* image, const DrawList::Text* text,
             const ParticleDraw* particles, size_t n, B&& bounds) {
        piece.value = store(now_, piece.kind, image, text, particles, n);
        const int m = find(piece, pieces_.size());
        // After invalidate() every place is taken anew: the output's scale may have changed.
        if (!whole_ && m >= 0 && sameValue(piece, pieces_last_[static_cast<size_t>(m)])) {
            piece.bounds = pieces_last_[static_cast<size_t>(m)].bounds;
            matches_.push_back(m);
        } else {
            piece.bounds = bounds();
            matches_.push_back(m >= 0 ? -2 - m : -1); // changed (or new)
        }
        pieces_.push_back(piece);
    }
    static std::uint32_t store(Store& s, Kind kind, const ImageDraw* image,
                               const DrawList::Text* text, const ParticleDraw* particles, size_t n);
    bool sameValue(const Piece& now, const Piece& last) const;
    int find(const Piece& p, size_t at) const;
    void index();
    void damage(const SDL_Rect& r);
    // Damages where a piece lies: a run of sparks spark by spark.
    void damage(const Piece& p, const std::vector<SDL_Rect>& boxes, const Store& values);
    void gather(const SDL_Rect& table);

    std::vector<Piece> pieces_, pieces_last_;
    std::vector<SDL_Rect> boxes_, boxesLast_; // the sparks' own places, by run
    Store now_, last_;
    std::vector<int> matches_; // per piece: the last present's piece, -1 new, -2-m changed from m
    std::vector<std::uint8_t> seen_; // per last piece: found again
    std::vector<int> index_;         // open addressing over the last pieces' keys
    std::uint32_t texts_ = 0, runs_ = 0;
    bool whole_ = true, wholeNow_ = true;
    // The grid of damaged tiles over the table, and the rectangles made of it.
    SDL_Rect grid_{0, 0, 0, 0};
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint8_t> tiles_;
    std::vector<SDL_Rect> rects_;
    std::vector<size_t> open_, reaching_; // rectangles that reached the row above, this row
    size_t damagedTiles_ = 0;
};

} // namespace six
