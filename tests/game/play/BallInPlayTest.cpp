// Every play kicks the ball the player picked in the shop: the plays take it from whoever sets
// them up, so each road to a play is checked, the levels' as well as the missions' and the
// matches'.

#include <gtest/gtest.h>

#include <string>

#include "Playthrough.h"
#include "Routes.h"

namespace {

TEST(BallInPlay, EveryPlayShowsTheBallPickedInTheShop) {
    const struct {
        const char* play;
        std::string route;
    } plays[] = {
        {"a mission", routes::Mission},
        {"a quick match", routes::KickOff},
        {"a match level", routes::MatchLevel},
        {"a free kick level", routes::FreeKickLevel},
    };
    for (const auto& play : plays) {
        for (const int ball : {0, 4, 7}) {
            SCOPED_TRACE(std::string(play.play) + " with ball " + std::to_string(ball));
            GameConsole game(4);
            game.Run("set Gun" + std::to_string(ball) + " 1\nset SelectedGun " +
                     std::to_string(ball) + "\n" + play.route);
            EXPECT_TRUE(game.Shows("image Ball sprite=Ball" + std::to_string(ball) + " fill=1.00"))
                << game.Run("screen\n");
        }
    }
}

}  // namespace
