#include "game/match/ClockText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr float SecondsPerMinute = 60.0f;
// The largest seconds part shown: between 59.5 and 60 the rounding would otherwise show 60.
constexpr float LastSecond = 59.0f;
}  // namespace

ClockParts SplitClock(float timeLeft) {
    ClockParts parts;
    parts.minutes = std::floor(timeLeft / SecondsPerMinute);
    parts.seconds = std::min(std::fmod(timeLeft, SecondsPerMinute), LastSecond);
    if (parts.minutes < 0) {
        parts.minutes = 0;
        parts.seconds = 0;
        parts.expired = true;
    }
    return parts;
}

std::string ClockText(float minutes, float seconds) {
    // std::round takes halves away from zero, which for the clock's non-negative values is
    // "a half rounds up".
    const long long wholeMinutes = std::llround(minutes);
    const long long wholeSeconds = std::llround(std::min(seconds, LastSecond));
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld", wholeMinutes, wholeSeconds);
    return text;
}
