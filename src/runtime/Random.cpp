// xoshiro256** seeded through splitmix64; the ranges use rejection so no value is favoured.
#include "runtime/Random.h"

#include "runtime/Clock.h"

namespace six {

// Hashes a base value and the reseed count into one seed, then stretches it over four state words.
// Both constructors reseed, so the state is filled before the first draw. The range methods
// advance it through next(), so the order of calls decides the results.
std::uint64_t mix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

Random::Random(const Clock& clock) : clock_(clock) {
    reseed();
}

Random::Random(const Clock& clock, std::uint64_t fixedSeed) : clock_(clock), fixedSeed_(fixedSeed) {
    reseed();
}

void Random::seedWith(std::uint64_t s) {
    for (auto& word : state_) {
        s = mix64(s);
        word = s;
    }
    // next() would turn an all-zero state into itself and return zero forever.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0)
        state_[0] = 1;
}

void Random::reseed() {
    ++reseeds_;
    // The counter keeps two reseeds within one clock tick apart; the hash spreads both.
    const std::uint64_t base = fixedSeed_ ? mix64(*fixedSeed_) : clock_.entropy();
    seedWith(mix64(base ^ mix64(reseeds_ * 0xD1B54A32D192ED03ULL)));
}

std::uint64_t Random::next() {
    auto rotl = [](std::uint64_t v, int k) { return (v << k) | (v >> (64 - k)); };
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

std::int64_t Random::integer(std::int64_t lo, std::int64_t hi) {
    // An empty or single-value range consumes no draw.
    if (hi <= lo)
        return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    if (span == 0) // the full 64-bit range
        return static_cast<std::int64_t>(next());
    // Accepted values must number a multiple of span: for span 6, 2^64 % 6 is 4, so the top four
    // values are drawn again.
    const std::uint64_t limit = (~std::uint64_t{0}) - ((~std::uint64_t{0}) % span + 1) % span;
    std::uint64_t v = next();
    while (v > limit)
        v = next();
    return lo + static_cast<std::int64_t>(v % span);
}

double Random::real(double n) {
    // 53 bits are what a double holds exactly, so unit stays below 1.
    const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53; // [0, 1)
    return unit * n;
}

} // namespace six
