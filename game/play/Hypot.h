#pragma once

#include <cmath>

namespace play {

// The length of (x, y), as std::hypot gives it for the distances of the play (the square root of
// the sum of the squares, taken in double precision, so the float result is the same), without
// the library call: the physics and the players' decisions take thousands of lengths a frame.
// Unlike std::hypot it does not guard against overflow, which metres and pixels never reach.
inline float Hypot(float x, float y) {
    const double xx = static_cast<double>(x) * x, yy = static_cast<double>(y) * y;
    return static_cast<float>(std::sqrt(xx + yy));
}

}  // namespace play
