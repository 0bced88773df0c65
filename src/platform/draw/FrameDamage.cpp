// Comparing two presents' drawing and gathering the damage on a grid of tiles.
#include "platform/draw/FrameDamage.h"

#include <algorithm>

namespace six {

namespace {

// More rectangles than this, or more of the table than this share, and the whole table is drawn.
constexpr size_t kMostRects = 24;
// The share is of the grid's tiles: on a grid of 40 by 30, 1200 tiles, more than 720 damaged ones
// give up on rectangles.
constexpr double kMostShare = 0.6;

// Mixes the same three fields that sameKey compares, so equal keys hash alike. The kind sits in
// the low two bits below the ordinal, which holds for up to four kinds.
std::size_t hashOf(const FrameDamage::Piece& p) {
    std::uint64_t h =
        (p.source * 0x9E3779B97F4A7C15ULL) ^
        ((static_cast<std::uint64_t>(p.ordinal) << 2 | static_cast<std::uint64_t>(p.kind)) *
         0xBF58476D1CE4E5B9ULL);
    h ^= h >> 29;
    return static_cast<std::size_t>(h * 0x94D049BB133111EBULL);
}

bool sameKey(const FrameDamage::Piece& a, const FrameDamage::Piece& b) {
    return a.kind == b.kind && a.source == b.source && a.ordinal == b.ordinal;
}

} // namespace

// Copies the drawn thing into the list of its kind and returns its place there. The kind alone
// decides which pointer is read, so that one must be set and the others may be null. A run's
// sparks are appended to one shared list, with their first place and count noted in runs.
std::uint32_t FrameDamage::store(Store& s, Kind kind, const ImageDraw* image,
                                 const DrawList::Text* text, const ParticleDraw* particles,
                                 size_t n) {
    switch (kind) {
    case Kind::Image:
        s.images.push_back(*image);
        return static_cast<std::uint32_t>(s.images.size() - 1);
    case Kind::Text:
        s.texts.push_back(*text);
        return static_cast<std::uint32_t>(s.texts.size() - 1);
    case Kind::Particles:
        s.runs.emplace_back(static_cast<std::uint32_t>(s.particles.size()),
                            static_cast<std::uint32_t>(n));
        s.particles.insert(s.particles.end(), particles, particles + n);
        return static_cast<std::uint32_t>(s.runs.size() - 1);
    }
    return 0;
}

// Each piece's value is a place in its own present's store, so the two must be passed in this
// order.
bool FrameDamage::sameValue(const Piece& now, const Piece& last) const {
    if (now.kind != last.kind)
        return false;
    switch (now.kind) {
    case Kind::Image:
        return now_.images[now.value] == last_.images[last.value];
    case Kind::Text:
        return now_.texts[now.value] == last_.texts[last.value];
    case Kind::Particles: {
        const auto [a, na] = now_.runs[now.value];
        const auto [b, nb] = last_.runs[last.value];
        // The counts are compared first because std::equal takes its length from the first range
        // and would otherwise read past a shorter last run.
        return na == nb && std::equal(now_.particles.begin() + a, now_.particles.begin() + a + na,
                                      last_.particles.begin() + b);
    }
    }
    return false;
}

// Swapping makes the previous present the last one and reuses its memory. The index is built at
// the end, since it reads the pieces just swapped out and find() needs it from the first piece
// added.
void FrameDamage::begin() {
    pieces_.swap(pieces_last_);
    pieces_.clear();
    boxes_.swap(boxesLast_);
    boxes_.clear();
    std::swap(now_, last_);
    now_.clear();
    matches_.clear();
    texts_ = runs_ = 0;
    index();
}

void FrameDamage::index() {
    size_t size = 16;
    // The table stays at most half full, so a probe always meets an empty slot and ends. 20 pieces
    // give 64 slots, and a power of two lets the mask stand in for a remainder.
    while (size < pieces_last_.size() * 2)
        size *= 2;
    index_.assign(size, -1);
    for (size_t i = 0; i < pieces_last_.size(); ++i) {
        size_t at = hashOf(pieces_last_[i]) & (size - 1);
        while (index_[at] >= 0)
            at = (at + 1) & (size - 1);
        index_[at] = static_cast<int>(i);
    }
}

// Returns the place in the last present's list of the piece with the same key, or -1. A match says
// nothing of its value, which add() compares afterwards.
int FrameDamage::find(const Piece& p, size_t at) const {
    // Most things stand where they stood in the last present's list.
    if (at < pieces_last_.size() && sameKey(pieces_last_[at], p))
        return static_cast<int>(at);
    const size_t mask = index_.size() - 1;
    for (size_t i = hashOf(p) & mask; index_[i] >= 0; i = (i + 1) & mask)
        if (sameKey(pieces_last_[static_cast<size_t>(index_[i])], p))
            return index_[i];
    return -1;
}

void FrameDamage::damage(const SDL_Rect& r) {
    SDL_Rect in{0, 0, 0, 0};
    if (r.w <= 0 || r.h <= 0 || !SDL_IntersectRect(&r, &grid_, &in))
        return;
    // The last pixel inside is x + w - 1. With the grid at 0, a rectangle at 30 that is 4 wide
    // ends at pixel 33 and marks columns 0 and 1; 2 wide, it ends at 31 and marks column 0 alone.
    const int c0 = (in.x - grid_.x) / kTile, c1 = (in.x + in.w - 1 - grid_.x) / kTile;
    const int r0 = (in.y - grid_.y) / kTile, r1 = (in.y + in.h - 1 - grid_.y) / kTile;
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) {
            std::uint8_t& t = tiles_[static_cast<size_t>(row * columns_ + col)];
            // Counts a tile the first time it is marked, so overlapping pieces do not inflate the
            // share tested in finish().
            damagedTiles_ += t == 0 ? 1 : 0;
            t = 1;
        }
}

// The boxes and the store must come from the present the piece belongs to, as its places point
// into them.
void FrameDamage::damage(const Piece& p, const std::vector<SDL_Rect>& boxes, const Store& values) {
    if (p.kind != Kind::Particles) {
        damage(p.bounds);
        return;
    }
    const std::uint32_t n = values.runs[p.value].second;
    for (std::uint32_t i = 0; i < n; ++i)
        damage(boxes[p.boxes + i]);
}

void FrameDamage::gather(const SDL_Rect& table) {
    rects_.clear();
    open_.clear();
    // Runs of damaged tiles along each row; a run like one that reached the row above lengthens
    // that rectangle downward.
    for (int row = 0; row < rows_; ++row) {
        reaching_.clear();
        for (int col = 0; col < columns_;) {
            if (!tiles_[static_cast<size_t>(row * columns_ + col)]) {
                ++col;
                continue;
            }
            int end = col;
            while (end < columns_ && tiles_[static_cast<size_t>(row * columns_ + end)])
                ++end;
            const SDL_Rect span{grid_.x + col * kTile, grid_.y + row * kTile, (end - col) * kTile,
                                kTile};
            // One past the last rectangle stands for "none to lengthen". If the span is pushed as
            // a new rectangle, it lands at exactly that place, so reaching_ is right either way.
            size_t grown = rects_.size();
            for (size_t i : open_)
                if (rects_[i].x == span.x && rects_[i].w == span.w)
                    grown = i;
            if (grown < rects_.size())
                rects_[grown].h += kTile;
            else
                rects_.push_back(span);
            reaching_.push_back(grown);
            col = end;
        }
        open_.swap(reaching_);
    }
    for (SDL_Rect& r : rects_) {
        SDL_Rect clipped{0, 0, 0, 0};
        // Tiles at the right and bottom may stick out past a table whose size is no multiple of
        // kTile.
        SDL_IntersectRect(&r, &table, &clipped);
        r = clipped;
    }
}

void FrameDamage::finish(const SDL_Rect& table) {
    wholeNow_ = whole_;
    whole_ = false;
    if (table.x != grid_.x || table.y != grid_.y || table.w != grid_.w || table.h != grid_.h) {
        grid_ = table;
        // Rounded up so that a partial tile at the edge counts: a width of 1000 gives 32 columns.
        columns_ = (table.w + kTile - 1) / kTile;
        rows_ = (table.h + kTile - 1) / kTile;
        wholeNow_ = true;
    }
    rects_.clear();
    if (wholeNow_)
        return;
    tiles_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    damagedTiles_ = 0;
    seen_.assign(pieces_last_.size(), 0);
    int latest = -1; // the latest place in the last present's order of what stood still
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const int m = matches_[i];
        if (m == -1) {
            damage(pieces_[i], boxes_, now_);
        } else if (m <= -2) {
            // Undoes the coding of add(): a piece changed from place 5 is kept as -7, and -2 + 7
            // gives 5 again. Both its old and new places are damaged, as it may have moved.
            const auto was = static_cast<size_t>(-2 - m);
            seen_[was] = 1;
            damage(pieces_[i], boxes_, now_);
            damage(pieces_last_[was], boxesLast_, last_);
        } else {
            seen_[static_cast<size_t>(m)] = 1;
            // Drawn as before but now over something it was under: its place changes.
            if (m < latest)
                damage(pieces_[i], boxes_, now_);
            else
                latest = m;
        }
    }
    // What no piece of this present matched is gone, and what lay under it must show again.
    for (size_t j = 0; j < pieces_last_.size(); ++j)
        if (!seen_[j])
            damage(pieces_last_[j], boxesLast_, last_);
    if (static_cast<double>(damagedTiles_) > kMostShare * static_cast<double>(tiles_.size())) {
        wholeNow_ = true;
        return;
    }
    gather(table);
    if (rects_.size() > kMostRects) {
        rects_.clear();
        wholeNow_ = true;
    }
}

} // namespace six
