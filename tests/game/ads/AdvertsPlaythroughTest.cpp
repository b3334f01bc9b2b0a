#include <gtest/gtest.h>

#include <string>

#include "Playthrough.h"

namespace {

int Count(const std::string& text, const std::string& line) {
    int count = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
    return count;
}

TEST_F(Playthrough, EveryMissionLeftAfterItsClearShowsAnInterstitial) {
    // Each cleared mission left by its next button is a break where an interstitial shows.
    const std::string fourGoals =
        "contact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait 1.1\ncontact Goal Ball\nwait 1.1\n"
        "contact Goal Ball\nclick FootballGameManager.Next\nwait 4.2\nframes 1\n";
    // The first mission from its button; each one after from the next button of the one before,
    // which starts it on the map.
    Run("wait 12\nclick MainMenu.LoadNewMenu\nframes 1\nclick MainMenuAR.OnMission_1\n");
    for (int mission = 1; mission <= 3; ++mission) {
        SCOPED_TRACE(mission);
        Run("wait 8.2\n" + fourGoals);
        ASSERT_EQ(Run("scene\n"), "scene: NewMenu #2\n");
        const std::string adverts = Run("adverts\n");
        EXPECT_EQ(Count(adverts, "show interstitial: shown\n"), mission) << adverts;
        EXPECT_EQ(Count(adverts, "show interstitial: nothing loaded\n"), 0) << adverts;
    }
}

}  // namespace
