#pragma once

#include <string>

// What the match clock shows for a time left on it.
struct ClockParts {
    // Whole minutes left.
    float minutes = 0;
    // The seconds past those minutes, at most 59 so that rounding never shows 60.
    float seconds = 0;
    // The time has passed zero: the clock shows 0:00 and stops.
    bool expired = false;
};

// Splits the seconds left on the clock into whole minutes and the seconds past them (capped at
// 59.0). Once the time is below zero, both are 0 and the clock has expired.
ClockParts SplitClock(float timeLeft);

// "M:SS": the minutes as a whole number, a colon, and the seconds rounded to the nearest whole
// second (a half rounds up) in at least two digits. Seconds above 59 count as 59, so the text
// never reads 60.
std::string ClockText(float minutes, float seconds);

// A clock's text that is formatted again only when the minutes or the second it shows change, so
// a clock brought up to date every frame formats its text once a second.
class ShownClock {
public:
    // ClockText(minutes, seconds), kept from the last call while it reads the same.
    const std::string& Text(float minutes, float seconds);

private:
    long long minutes_ = -1, seconds_ = -1;
    std::string text_;
};
