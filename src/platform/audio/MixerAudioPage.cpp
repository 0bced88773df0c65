// The page's side of the mixer: the page has no threads, so pump() makes the sounds, and its
// audio has no driver of its own to quieten.
#include "platform/audio/MixerAudio.h"

namespace six {

void MixerAudio::quietDriver(bool) {}

bool MixerAudio::startWorker() {
    return false;
}

} // namespace six
