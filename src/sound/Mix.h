// A floating-point stereo mixing buffer that voices are added into and that ends as 16-bit PCM.
#pragma once

#include "sound/Synth.h"

#include <cstddef>
#include <vector>

namespace six {

// Constant-power pan gains for a position from -1 (left) to 1 (right).
struct Pan {
    float left;
    float right;
    explicit Pan(double position);
};

class Mix {
public:
    // An empty mix of the given length.
    Mix(int sampleRate, double seconds);

    // Samples per second.
    int rate() const { return sampleRate; }
    // The number of stereo frames.
    std::size_t frames() const { return left.size(); }
    // Seconds to a frame index (rounded down, never negative).
    std::size_t frameAt(double seconds) const;

    // Adds a mono take (a note from its onset) at `at` seconds, scaled and panned; what runs past
    // the end of the mix is dropped.
    void stamp(double at, const std::vector<float>& take, float gain, const Pan& pan);

    // Tapers the last `seconds` of the mix smoothly down to silence, so a ringing tail never
    // ends in a click.
    void fadeOut(double seconds);

    // The largest magnitude in the mix.
    float peak() const;
    // Takes any constant offset out of the mix (a gentle high-pass far below hearing); struck
    // rings start on the rise of their sine and leave a little of it behind.
    void removeOffset();
    // Removes the offset, then converts to interleaved 16-bit PCM, scaled so the loudest sample
    // sits at `peakLevel` of full scale (0 < peakLevel < 1); a silent mix stays silent.
    SoundBuffer toBuffer(double peakLevel);

private:
    int sampleRate;
    std::vector<float> left;
    std::vector<float> right;
};

} // namespace six
