// Matching the images of two frames and placing them in between.
#include "runtime/FrameBlend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace six {

namespace {

std::size_t hashOf(std::uint64_t source, std::uint32_t ordinal) {
    // The ordinal is spread over the whole word before mixing, so the images of one source land in
    // different places. The shift then folds the high bits into the low ones, the ones the
    // callers' masks keep.
    std::uint64_t h = (source + 0x9E3779B97F4A7C15ULL * (ordinal + 1ULL)) * 0xBF58476D1CE4E5B9ULL;
    return static_cast<std::size_t>(h ^ (h >> 31));
}

// The rotation from a to b the short way round, in degrees (-180 to 180).
double rotationBetween(double a, double b) {
    // fmod keeps the sign of the difference. From 350 to 10 it gives -340, which the correction
    // below turns into 20.
    double d = std::fmod(b - a, 360.0);
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    return d;
}

// Moves v back toward where it was, by that share of the way.
void back(double& v, double from, double share) {
    // A share of 0 leaves v alone and a share of 1 puts it at from.
    v += (from - v) * share;
}

} // namespace

DrawList& FrameBlend::startFrame() {
    // The two lists swap roles without copying. The list handed out still holds the frame before
    // last until the caller clears it.
    newest_ = 1 - newest_;
    // After the swap, 1 - newest_ is the list just finished. Once one such list had items,
    // started_ stays true, even if later frames are empty.
    started_ = started_ || !lists_[1 - newest_].items.empty();
    return lists_[newest_];
}

void FrameBlend::takeKeys(const DrawList& list, std::vector<Key>& keys) {
    keys.resize(list.images.size());
    for (size_t i = 0; i < list.images.size(); ++i) {
        const std::uint64_t s = list.images[i].source;
        // One handler's images are drawn one after another.
        const bool again = i > 0 && keys[i - 1].source == s;
        // Ordinals count within a run of equal sources and start again after another source:
        // sources 7, 7, 9 get 0, 1, 0. Keys match between frames only while a handler draws its
        // images in the same order.
        keys[i] = {s, again ? keys[i - 1].ordinal + 1 : 0};
    }
}

void FrameBlend::buildIndex() {
    const std::vector<Key>& keys = keys_[1 - newest_];
    size_t size = 16;
    // The size is a power of two, so a mask can replace the modulo, and at least twice the number
    // of keys, so an empty slot always ends a probe. Nine keys need 18 slots and get 32.
    while (size < keys.size() * 2)
        size *= 2;
    index_.assign(size, -1);
    for (size_t i = 0; i < keys.size(); ++i) {
        size_t at = hashOf(keys[i].source, keys[i].ordinal) & (size - 1);
        // Collisions move on to the next free slot, wrapping at the end; find() must walk the same
        // way. Of equal keys the earlier image is met first.
        while (index_[at] >= 0)
            at = (at + 1) & (size - 1);
        index_[at] = static_cast<int>(i);
    }
}

int FrameBlend::find(const Key& k) const {
    const std::vector<Key>& keys = keys_[1 - newest_];
    const size_t mask = index_.size() - 1;
    for (size_t at = hashOf(k.source, k.ordinal) & mask; index_[at] >= 0; at = (at + 1) & mask)
        if (keys[static_cast<size_t>(index_[at])] == k)
            return index_[at];
    return -1;
}

bool FrameBlend::glides(const ImageDraw& from, const ImageDraw& to) const {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    // Squares are compared to avoid a root: a move of 60 pixels gives 3600 against a limit of
    // 3660.25 and glides, one of 61 gives 3721 and jumps.
    return dx * dx + dy * dy <= kMaxGlide * kMaxGlide &&
           std::abs(rotationBetween(from.angle, to.angle)) <= kMaxRotation;
}

void FrameBlend::finishFrame() {
    const DrawList& now = newest();
    const DrawList& before = previous();
    takeKeys(now, keys_[newest_]);
    // The whole lists are compared, so a difference in something that is never blended counts as a
    // change too.
    changed_ = !started_ || !(now == before);
    const size_t n = now.images.size();
    match_.assign(n, -1);
    still_.assign(n, 0);
    moving_ = false;
    // Without a previous frame nothing may be matched. sparkMatch_ is still sized here, because
    // particlesAt() reads it for each spark.
    if (!started_) {
        sparkMatch_.assign(now.particles.size(), -1);
        return;
    }
    const std::vector<Key>& keys = keys_[newest_];
    const std::vector<Key>& old = keys_[1 - newest_];
    bool indexed = false;
    for (size_t i = 0; i < n; ++i) {
        // Most images sit where they sat in the previous list; the others are looked up.
        int m = -1;
        if (i < old.size() && old[i] == keys[i]) {
            m = static_cast<int>(i);
        } else {
            // The index is built at the first image that is out of place, and at most once a
            // frame; a frame with the same keys in the same places never pays for it.
            if (!indexed) {
                buildIndex();
                indexed = true;
            }
            m = find(keys[i]);
        }
        if (m < 0)
            continue;
        const ImageDraw& from = before.images[static_cast<size_t>(m)];
        const ImageDraw& to = now.images[i];
        still_[i] = from == to ? 1 : 0;
        if (glides(from, to)) {
            // Only a glide is recorded. An image that jumped keeps -1 and is drawn at its new
            // place for any t, and it does not set moving_.
            match_[i] = m;
            moving_ = moving_ || !still_[i];
        }
    }
    matchSparks();
}

void FrameBlend::matchSparks() {
    const auto& now = newest().particles;
    const auto& before = previous().particles;
    sparkMatch_.assign(now.size(), -1);
    // All entries are already -1 here, so each new spark is drawn where it is.
    if (now.empty() || before.empty())
        return;
    size_t size = 16;
    while (size < before.size() * 2)
        size *= 2;
    sparkIndex_.assign(size, -1);
    const auto slot = [&](std::uint32_t serial) {
        return static_cast<size_t>(hashOf(serial, 0)) & (size - 1);
    };
    for (size_t i = 0; i < before.size(); ++i) {
        // Serial 0 identifies no spark, so such sparks are neither indexed nor looked up.
        if (before[i].serial == 0)
            continue;
        size_t at = slot(before[i].serial);
        while (sparkIndex_[at] >= 0)
            at = (at + 1) & (size - 1);
        sparkIndex_[at] = static_cast<int>(i);
    }
    for (size_t i = 0; i < now.size(); ++i) {
        const std::uint32_t serial = now[i].serial;
        if (serial == 0)
            continue;
        for (size_t at = slot(serial); sparkIndex_[at] >= 0; at = (at + 1) & (size - 1)) {
            const ParticleDraw& from = before[static_cast<size_t>(sparkIndex_[at])];
            // A different serial in the probe chain is only a collision, so the search goes on.
            if (from.serial != serial)
                continue;
            const double dx = now[i].x - from.x, dy = now[i].y - from.y;
            if (dx * dx + dy * dy <= kMaxGlide * kMaxGlide) {
                sparkMatch_[i] = sparkIndex_[at];
                moving_ = moving_ || !(from == now[i]);
            }
            // The counterpart has been found, whether it glided or jumped; looking further would
            // serve nothing.
            break;
        }
    }
}

const std::vector<ParticleDraw>& FrameBlend::particlesAt(double t) {
    const auto& now = newest().particles;
    const auto& before = previous().particles;
    blendedSparks_.assign(now.begin(), now.end());
    // Written as a negation so that a NaN also gives the newest frame unblended.
    if (!(t < 1))
        return blendedSparks_;
    // The share counts back from the newest frame. At t = 0.25 it is 0.75, so a spark that went
    // from x = 100 to 140 is drawn at 110. A negative t counts as 0.
    const double share = 1 - std::max(0.0, t);
    for (size_t i = 0; i < blendedSparks_.size(); ++i) {
        if (sparkMatch_[i] < 0)
            continue;
        const ParticleDraw& from = before[static_cast<size_t>(sparkMatch_[i])];
        ParticleDraw& d = blendedSparks_[i];
        for (auto [v, was] : {std::pair{&d.x, from.x},
                              {&d.y, from.y},
                              {&d.scaleX, from.scaleX},
                              {&d.scaleY, from.scaleY},
                              {&d.alpha, from.alpha}})
            back(*v, was, share);
        // The angle turns the short way: from 350 to 10 at half the way, 10 - 20 * 0.5 gives 0,
        // not 180.
        d.angle -= rotationBetween(from.angle, d.angle) * share;
    }
    return blendedSparks_;
}

const std::vector<ImageDraw>& FrameBlend::imagesAt(double t) {
    const DrawList& now = newest();
    const DrawList& before = previous();
    // The copy is made anew on each call and overwrites what the last call returned. match_ and
    // still_ must fit the newest list, so finishFrame() has to run between startFrame() and this
    // call.
    blended_.assign(now.images.begin(), now.images.end());
    if (!(t < 1))
        return blended_;
    const double share = 1 - std::max(0.0, t);
    for (size_t i = 0; i < blended_.size(); ++i) {
        // A still image would blend to itself, so it is skipped. Fields not blended below, such as
        // the image itself, come from the newest frame.
        if (match_[i] < 0 || still_[i])
            continue;
        const ImageDraw& from = before.images[static_cast<size_t>(match_[i])];
        ImageDraw& d = blended_[i];
        for (auto [v, was] : {std::pair{&d.x, from.x},
                              {&d.y, from.y},
                              {&d.scale, from.scale},
                              {&d.alpha, from.alpha}})
            back(*v, was, share);
        d.angle -= rotationBetween(from.angle, d.angle) * share;
    }
    return blended_;
}

} // namespace six
