#pragma once

// Positions that a test puts a match in, so that the outcome it needs comes from the play that
// follows rather than from a seed that happens to give it.

#include <gtest/gtest.h>

#include <string>

#include "Playthrough.h"
#include "game/match/CustomController.h"
#include "game/play/MatchPhysics.h"
#include "game/play/MatchPlay.h"

namespace support {

// A man of `side` (0 the player's) with the ball five metres in front of the other side's goal,
// that goal's keeper drawn out to the touchline: his first shot goes in.
inline play::Position ThroughOnGoal(int side) {
    using namespace play::match;
    const float towards = Attacks(side);
    const int keeper = FirstOf(1 - side), shooter = FirstOf(side) + 3;
    return {.men = {{shooter, {towards * (HalfLength - 5), 0}},
                    {keeper, {towards * (HalfLength - 1.5f), HalfWidth - 1}}},
            .holder = shooter};
}

// Everyone on his place in the formation and the ball alone on the centre spot: nobody reaches
// it within a second, let alone a goal.
inline play::Position Formation() {
    return {};
}

// The match of the scene `game` plays.
inline play::MatchPlay& MatchOf(GameConsole& game) {
    auto* match = game.session.Game().FindFirst<play::MatchPlay>();
    EXPECT_NE(match, nullptr);
    return *match;
}
// Sets the match's clock to `seconds` left.
inline void SetClock(GameConsole& game, float seconds) {
    game.session.Game().FindFirst<CustomController>()->timeLeft = seconds;
}

// Puts a man of `side` through on goal and plays on until his goal counts.
inline void ScoreFor(GameConsole& game, int side) {
    play::MatchPlay& match = MatchOf(game);
    const int before = side == 0 ? match.PlayerGoals() : match.OpponentGoals();
    match.Place(ThroughOnGoal(side));
    const auto goals = [&] { return side == 0 ? match.PlayerGoals() : match.OpponentGoals(); };
    for (int frame = 0; frame < 60 && goals() == before; ++frame) game.Run("frames 1\n");
    ASSERT_EQ(goals(), before + 1) << "a shot from five metres at an open goal went in";
}

// Plays on after a goal, through its celebration and replay, to the kick-off.
inline void PlayToKickOff(GameConsole& game) {
    play::MatchPlay& match = MatchOf(game);
    for (int frame = 0; frame < 600 && std::string(match.Phase()) == "goal" && !match.Over();
         ++frame)
        game.Run("frames 1\n");
}

// Plays on for `seconds` with nobody scoring: the ball is put back on the centre spot, the men
// on their places, every second.
inline void PlayGoalless(GameConsole& game, int seconds) {
    play::MatchPlay& match = MatchOf(game);
    const int goals = match.PlayerGoals() + match.OpponentGoals();
    const auto inPlay = [&] {
        const std::string phase = match.Phase();
        return phase == "play" || phase == "golden";
    };
    for (int second = 0; second < seconds && inPlay(); ++second) {
        match.Place(Formation());
        game.Run("wait 1\n");
    }
    ASSERT_EQ(match.PlayerGoals() + match.OpponentGoals(), goals);
}

}  // namespace support
