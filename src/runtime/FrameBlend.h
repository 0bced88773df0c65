// Drawing between logic frames: the last two frames' draw lists, each image of the newest found
// again in the one before by the entity that drew it (each spark by its birth number), and the
// images and sparks placed part of the way from one to the other, so motion reaches the screen
// at the display's rate while the table runs its 30 frames a second. A jump larger than any motion
// of the table in one frame (a chip put down at its rest point, the bowl's step) is drawn where it
// lands.
#pragma once

#include "runtime/DrawList.h"

#include <array>
#include <cstdint>
#include <vector>

namespace six {

class FrameBlend {
public:
    // The largest move drawn as motion (table pixels in one frame): the fastest chips travel
    // 60 (a little more allows for rounding); the bowl steps 400.
    static constexpr double kMaxGlide = 60.5;
    // The largest rotation drawn as motion (degrees in one frame); every rotation of the table's
    // images is a jump to a new angle.
    static constexpr double kMaxRotation = 45;

    // The list the next logic frame draws into; the newest so far becomes the previous one.
    DrawList& startFrame();
    // After the frame is drawn into startFrame()'s list: finds each image's counterpart.
    void finishFrame();

    const DrawList& newest() const { return lists_[newest_]; }
    const DrawList& previous() const { return lists_[1 - newest_]; }
    // Whether the newest frame draws anything otherwise than the one before.
    bool changed() const { return changed_; }
    // Whether anything is drawn in motion between the two frames, so that drawing at another
    // fraction of the way gives another picture.
    bool moving() const { return moving_; }
    // The newest frame's images, each a fraction t (0 to 1) of the way from where the previous
    // frame drew it; at 1 exactly the newest frame's.
    const std::vector<ImageDraw>& imagesAt(double t);
    // What the last imagesAt() gave.
    const std::vector<ImageDraw>& lastImages() const { return blended_; }
    // The newest frame's sparks the same way, each found again by its birth number.
    const std::vector<ParticleDraw>& particlesAt(double t);
    // Whether image i of the newest frame is drawn exactly as in the previous frame.
    bool still(size_t i) const { return still_[i] != 0; }
    // The index of image i's counterpart in the previous frame, or -1 (none, or a jump).
    int counterpart(size_t i) const { return match_[i]; }

private:
    struct Key {
        std::uint64_t source = 0;
        std::uint32_t ordinal = 0; // among the images one handler drew, in order
        bool operator==(const Key&) const = default;
    };
    static void takeKeys(const DrawList& list, std::vector<Key>& keys);
    void buildIndex(); // the previous frame's keys, hashed
    int find(const Key& k) const;
    bool glides(const ImageDraw& from, const ImageDraw& to) const;
    void matchSparks();

    std::array<DrawList, 2> lists_;
    std::array<std::vector<Key>, 2> keys_;
    int newest_ = 0;
    bool started_ = false; // a previous frame exists
    bool changed_ = true;
    bool moving_ = false;
    std::vector<int> match_;
    std::vector<std::uint8_t> still_;
    std::vector<int> index_; // open addressing over the previous frame's keys; -1 is empty
    std::vector<ImageDraw> blended_;
    std::vector<int> sparkMatch_; // per spark of the newest frame: the previous frame's, or -1
    std::vector<int> sparkIndex_; // open addressing over the previous frame's sparks
    std::vector<ParticleDraw> blendedSparks_;
};

} // namespace six
