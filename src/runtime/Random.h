// The shared random source: reseeded from the clock, whole numbers from inclusive ranges and
// reals from [0, n). With a fixed seed every reseed derives from that seed, so replays agree.
#pragma once

#include <cstdint>
#include <optional>

namespace six {

class Clock;

class Random {
public:
    // Real mode: reseeds mix the clock's high-resolution reading with a reseed counter.
    explicit Random(const Clock& clock);
    // Deterministic mode: reseeds mix the fixed seed with the reseed counter only.
    Random(const Clock& clock, std::uint64_t fixedSeed);
    virtual ~Random() = default;

    virtual void reseed();
    // A uniform whole number from lo to hi, both included (lo <= hi).
    virtual std::int64_t integer(std::int64_t lo, std::int64_t hi);
    // A uniform real from [0, n).
    virtual double real(double n);

    std::uint64_t reseedCount() const { return reseeds_; }

protected:
    std::uint64_t next();

private:
    void seedWith(std::uint64_t s);

    const Clock& clock_;
    std::optional<std::uint64_t> fixedSeed_;
    std::uint64_t reseeds_ = 0;
    std::uint64_t state_[4] = {};
};

// splitmix64: the mixing hash behind every seed.
std::uint64_t mix64(std::uint64_t x);

} // namespace six
