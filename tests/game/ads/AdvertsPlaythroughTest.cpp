#include <gtest/gtest.h>

#include <string>

#include "Playthrough.h"

namespace {

int Count(const std::string& text, const std::string& line) {
    int count = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
    return count;
}

TEST_F(Playthrough, AnInterstitialShowsAfterThreeMinutesOfPlayAndNotAfterEveryMission) {
    // Each cleared mission left by its next button is a break where an interstitial may show.
    const std::string fourGoals =
        "contact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait 1.1\n"
        "contact Goal Ball\nclick FootballGameManager.Next\nwait 4.2\nframes 1\n";
    // The first mission from its button; each one after from the next button of the one before,
    // which starts it on the map. The seconds are those spent shooting before the four goals.
    Run("wait 12\nclick MainMenu.LoadNewMenu\nframes 1\nclick MainMenuAR.OnMission_1\n");
    const struct {
        int seconds;
        int shown;
    } missions[] = {
        {1, 0},    // a quick first mission: no advert yet
        {100, 0},  // under three minutes of play in all, and the map in between is no play
        {80, 1},   // past three minutes: one
        {30, 1},   // and the count starts again from it
        {150, 2},
    };
    for (const auto& mission : missions) {
        SCOPED_TRACE(mission.seconds);
        Run("wait 8.2\nwait " + std::to_string(mission.seconds) + "\n" + fourGoals);
        ASSERT_EQ(Run("scene\n"), "scene: NewMenu #2\n");
        // The map waits long enough between missions to count, if menus counted.
        Run("wait 60\n");
        const std::string adverts = Run("adverts\n");
        EXPECT_EQ(Count(adverts, "show interstitial: shown\n"), mission.shown) << adverts;
        // A break too soon asks the service for nothing, as a break with no advert would.
        EXPECT_EQ(Count(adverts, "show interstitial: nothing loaded\n"), 0) << adverts;
    }
}

}  // namespace
