// A floating-point stereo mixing buffer that voices are added into and that ends as 16-bit PCM.
#pragma once

#include "sound/Synth.h"

#include <cstddef>
#include <vector>

namespace six {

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

    // Adds one mono sample at a frame with the gains of a pan; samples past the end are dropped.
    void add(std::size_t frame, float value, float leftGain, float rightGain) {
        if (frame < left.size()) {
            left[frame] += value * leftGain;
            right[frame] += value * rightGain;
        }
    }

    // The largest magnitude in the mix.
    float peak() const;
    // Converts to interleaved 16-bit PCM, scaled so the loudest sample sits at `peakLevel` of full
    // scale (0 < peakLevel < 1); a silent mix stays silent.
    SoundBuffer toBuffer(double peakLevel) const;

private:
    int sampleRate;
    std::vector<float> left;
    std::vector<float> right;
};

// Constant-power pan gains for a position from -1 (left) to 1 (right).
struct Pan {
    float left;
    float right;
    explicit Pan(double position);
};

} // namespace six
