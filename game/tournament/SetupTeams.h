#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Ui.h"

class CustomController;
namespace play {
class MatchPlay;
struct MatchEvent;
}  // namespace play

// What a match won pays: a quick match, and each cup round before the final; a won final pays
// the champion's prize instead.
inline constexpr std::int32_t QuickMatchWinCoins = 50;
inline constexpr std::int32_t CupRoundWinCoins = 100;
inline constexpr std::int32_t ChampionPrize = 500;

// The number of the team whose flag carries `name`: the last such flag when several do, and team
// 0 when none does or when there is no name at all.
int TeamNumberByName(const std::vector<engine::Sprite>& flags, std::string_view name);

// The opponent of a quick match, drawn among all flagCount teams, each as likely as the others;
// the player's own team may be drawn too (the match then tells the sides apart). Team 0 when the
// list is empty.
int QuickMatchOpponent(engine::Random& random, int flagCount);

// The set-up of the match scene: dresses both teams in their kits, shows both flags on the
// kick-off panel, sets the play up for the two teams and holds the match (time scale 0) until the
// start button. It hears the match's result and does what a result does: in a cup a win takes the
// player one round further, a won final makes him champion and a defeat ends the cup; a win pays.
class SetupTeams : public engine::Behaviour {
public:
    // Scene objects with an image widget: the player's flag and the opponent's.
    engine::Ref<engine::GameObject> MyTeam;
    engine::Ref<engine::GameObject> Opponent;
    // The kick-off panel, shown while the match is held.
    engine::Ref<engine::GameObject> StartPanel;
    // Carries the start button's click (an audio source).
    engine::Ref<engine::GameObject> ButtonClickSound;
    // Worn by every player of the player's team, and by every opponent.
    std::shared_ptr<engine::Material> PlayerTeamMaterial;
    std::shared_ptr<engine::Material> OpponentTeamMaterial;
    // One kit texture and one flag per team, in team-number order. A flag's name is its team's
    // emblem name on the bracket.
    std::vector<engine::Sprite> Textures;
    std::vector<engine::Sprite> Flags;
    // The tournament opponent's team number, found by the name under "CurrentOpponent".
    std::int32_t teamNumber = 0;
    // The teams this set-up dressed, the ones that play the match: the player's and the
    // opponent's.
    std::int32_t playerTeam = 0;
    std::int32_t opponentTeam = 0;
    // The match this set-up is for, and the screen whose dialogs show its result.
    engine::Ref<play::MatchPlay> match;
    engine::Ref<CustomController> controller;
    // The screen a won cup final shows instead of the victory dialog, with the player's flag and
    // team name on it.
    engine::Ref<engine::GameObject> champion;
    engine::Ref<engine::Image> championFlag;
    engine::Ref<engine::Text> championTeam;

    // Holds time and dresses both teams. In a tournament the player's team is "MyTeam" and the
    // opponent the one named under "CurrentOpponent"; in a quick match the player's team is the
    // one picked for it (the shared LevelManager's Team) and the opponent is drawn at random.
    // Both sides play as strong as their teams, a cup opponent stronger round by round.
    void OnCreate() override;
    // The start button: plays the click, lets time run, hides the kick-off panel and kicks off.
    void StartMatch();
    // The coins the result paid, 0 for none.
    std::int32_t Paid() const { return paid_; }

private:
    void Dress(int myTeam, int opponent);
    void SetUpPlay();
    void Heard(const play::MatchEvent& event);
    void Crown();

    std::int32_t paid_ = 0;
};
