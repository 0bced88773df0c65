// A sound made to loop: what rings on past its loop point is laid over its head, so the second
// time round starts with the first time's tail and the loop point has neither a gap nor a hard
// start.
#pragma once

#include "sound/Synth.h"

#include <cstddef>

namespace six {

// Adds the frames from `loopFrames` on onto the frames from 0 (clipping at full scale) and cuts
// the sound to `loopFrames`. A sound no longer than that is left as it is.
void wrapLoop(SoundBuffer& sound, std::size_t loopFrames);

} // namespace six
