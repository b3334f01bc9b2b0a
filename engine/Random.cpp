/*
 * Stretches one 64-bit seed into four state words, then steps them on each draw and maps the raw
 * bits to a range. All draws share that state, so the order of calls decides what each caller
 * gets.
 */
#include "engine/Random.h"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    for (auto& word : state_) word = SplitMix(seed);
}

// xoshiro256**: small, fast and well studied.
std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    // Returns without a draw, so an empty range leaves the sequence where it was.
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    // `limit` is a multiple of `span`: for a span of 10 it ends in 610, and the few draws from
    // there up, which would favour low remainders, are drawn again.
    do draw = Next();
    while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    // 24 random bits over [0, 2^24] inclusive, so both ends can come up.
    const auto bits = static_cast<double>(Next() % ((1ULL << 24) + 1));
    const double unit = bits / static_cast<double>(1ULL << 24);
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace engine
