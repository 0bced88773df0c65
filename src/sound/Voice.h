// A note that plays itself a block at a time: the samples its take would hold, in order, without
// ever holding them all.
#pragma once

#include <cstddef>
#include <memory>

namespace six {

class Voice {
public:
    virtual ~Voice() = default;
    // How many samples the note has.
    virtual std::size_t frames() const = 0;
    // Writes the next `count` samples (never past the note's end).
    virtual void play(float* out, std::size_t count) = 0;
    // A voice as this one stands, to play the same samples from here.
    virtual std::unique_ptr<Voice> copy() const = 0;
};

} // namespace six
