#include "game/play/ClockText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ClockCase {
    float timeLeft;
    const char* shown;
};

// What the clock shows for a time left on it, split and formatted as the match screen does.
TEST(ClockTextTest, TimeLeftShowsAsMinutesAndRoundedSeconds) {
    const ClockCase cases[] = {
        {300.0f, "5:00"},   // the start value, while time is held
        {299.98f, "4:59"},  // the first running frame: 59.98 is capped at 59, never 5:00 or 4:60
        {59.4f, "0:59"},   {58.4f, "0:58"}, {58.5f, "0:59"},  // a half rounds up
        {59.7f, "0:59"},  // between 59.5 and 60 the cap keeps it from showing 60
        {119.9f, "1:59"},  {60.0f, "1:00"}, {65.0f, "1:05"}, {9.5f, "0:10"},
        {4.9f, "0:05"},    {0.3f, "0:00"},  {0.0f, "0:00"},  {600.0f, "10:00"},
    };
    for (const auto& c : cases) {
        const ClockParts parts = SplitClock(c.timeLeft);
        EXPECT_FALSE(parts.expired) << c.timeLeft;
        EXPECT_EQ(ClockText(parts.minutes, parts.seconds), c.shown) << c.timeLeft;
    }
}

TEST(ClockTextTest, TimePastZeroExpiresAtZero) {
    for (float timeLeft : {-0.001f, -0.5f, -61.0f}) {
        const ClockParts parts = SplitClock(timeLeft);
        EXPECT_TRUE(parts.expired) << timeLeft;
        EXPECT_EQ(parts.minutes, 0.0f);
        EXPECT_EQ(parts.seconds, 0.0f);
        EXPECT_EQ(ClockText(parts.minutes, parts.seconds), "0:00");
    }
}

TEST(ClockTextTest, FormatRoundsSecondsAndNeverShowsSixty) {
    EXPECT_EQ(ClockText(3, 7.5f), "3:08");
    EXPECT_EQ(ClockText(3, 7.49f), "3:07");
    EXPECT_EQ(ClockText(0, 59.9f), "0:59");
    EXPECT_EQ(ClockText(12, 0), "12:00");
}

// Brought up to date every frame, the kept text is what ClockText gives at every frame: as the
// clock runs down across minutes, past zero, and when it is set back up (a new match, the golden
// goal).
TEST(ClockTextTest, AShownClockKeepsUpWithTheTimeFrameByFrame) {
    ShownClock clock;
    int changes = 0;
    std::string last;
    const auto run = [&](float from, float to) {
        for (float left = from; left > to; left -= 1.0f / 60) {
            const ClockParts parts = SplitClock(left);
            const std::string& shown = clock.Text(parts.minutes, parts.seconds);
            ASSERT_EQ(shown, ClockText(parts.minutes, parts.seconds)) << left;
            changes += shown != last;
            last = shown;
        }
    };
    run(125.0f, -1.0f);
    EXPECT_EQ(changes, 126) << "5 seconds past two minutes down to 0:00, one change a second";
    run(120.0f, 118.0f);
    EXPECT_EQ(last, "1:58");
}

}  // namespace
