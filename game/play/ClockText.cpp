#include "game/play/ClockText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {
constexpr float SecondsPerMinute = 60.0f;
// The largest seconds part shown: between 59.5 and 60 the rounding would otherwise show 60.
constexpr float LastSecond = 59.0f;
// The whole minutes and seconds the clock shows. std::round takes halves away from zero, which
// for the clock's non-negative values is "a half rounds up".
std::pair<long long, long long> Shown(float minutes, float seconds) {
    return {std::llround(minutes), std::llround(std::min(seconds, LastSecond))};
}

std::string Format(std::pair<long long, long long> shown) {
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld", shown.first, shown.second);
    return text;
}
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
    return Format(Shown(minutes, seconds));
}

const std::string& ShownClock::Text(float minutes, float seconds) {
    const auto shown = Shown(minutes, seconds);
    if (text_.empty() || shown != std::pair{minutes_, seconds_}) {
        minutes_ = shown.first;
        seconds_ = shown.second;
        text_ = Format(shown);
    }
    return text_;
}
