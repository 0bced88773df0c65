// The sound toggle: frame 0 keeps c_nen playing, restarting it once it has played through;
// frame 1 keeps it stopped; a release flips the frame.
#include "presentation/amthanh.h"

#include "sound/SoundId.h"

namespace six {

void Amthanh::onCreate() {
    // The music is on at every start; the toggle's state is not saved.
    frame = 0;
}

void Amthanh::onUpdate() {
    Audio& audio = table().audio();
    if (frame == 0) {
        if (!audio.isPlaying(soundName(SoundId::c_nen)))
            audio.play(soundName(SoundId::c_nen), 1, false);
    } else {
        audio.stop(soundName(SoundId::c_nen));
    }
}

void Amthanh::onPointerRelease() {
    frame = frame == 0 ? 1 : 0;
}

} // namespace six
