#pragma once

#include <cstdint>

namespace engine {

// The game clock. Everything the game waits for counts scaled time, so a time scale of 0 holds
// every wait, delayed call, cooldown and progress bar.
struct Time {
    float deltaTime = 0;           // scaled duration of the last frame, in seconds
    float unscaledDeltaTime = 0;   // real duration of the last frame
    float timeScale = 1;           // the global time scale
    double time = 0;               // scaled seconds since the game started
    std::uint64_t frameCount = 0;  // frames stepped so far; 0 before the first
};

}  // namespace engine
