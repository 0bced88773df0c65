// What a window or a page runs: the world to hand input to, and one frame at a time, drawn into
// a draw list. The game implements it; the platform knows nothing else of the game.
#pragma once

#include "runtime/DrawList.h"
#include "runtime/World.h"

namespace six {

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // Pointer and key events go to the world's queues and reach the entities in the next frame.
    virtual World& world() = 0;
    // One logic frame, then its drawing into `out` (cleared first).
    virtual void frame(DrawList& out) = 0;
};

} // namespace six
