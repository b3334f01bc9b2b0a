#pragma once

#include <cstdint>

namespace engine {

// The game's random numbers. Its own generator and its own mapping to ranges, so that one seed
// gives the same draws on every platform and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x6b69636b6f6666ULL) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // A uniform integer in [min, max); min when the range is empty.
    int Range(int min, int max);
    // A uniform real in [min, max], both ends included.
    float Range(float min, float max);
    // The next raw 64 bits.
    std::uint64_t Next();

private:
    std::uint64_t state_[4];
};

}  // namespace engine
