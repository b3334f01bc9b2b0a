#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"

class TeamSelection;

// The tournament bracket: four rows of emblems (first round of sixteen, quarter-final, semi-final,
// final), slot 0 of each being the player. Each time the panel is shown it rebuilds the rows from
// the store, draws what is still to be drawn, and names the player's next opponent under
// "CurrentOpponent" for the match scene. The tournament lives in the store, so the bracket looks
// the same every time it opens, also after a restart. Each stage is drawn once per cup and marked
// (Keys::Drawn) under "IsRound2Choosed", "IsRound3Choosed" and, for the final, "IsRound4Choosed".
class Matches : public engine::Behaviour {
public:
    // The slots of the four rows, one for each team that reaches the row's stage.
    std::vector<engine::Ref<engine::Image>> AllTeams;
    std::vector<engine::Ref<engine::Image>> Quater;
    std::vector<engine::Ref<engine::Image>> Semi;
    std::vector<engine::Ref<engine::Image>> Final;
    // The working list of emblems. Stored draw indices count into it once the player's team has
    // been taken out, which each showing does; Back puts the full list back.
    std::vector<engine::Sprite> teamSprites;
    // Shown while the match scene waits to load.
    engine::Ref<engine::GameObject> Loading;
    // The value drawn last.
    std::int32_t rand = 0;
    // The team choice panel, whose teamSprites0 is the master list of emblems.
    engine::Ref<TeamSelection> ts;
    // The two candidates of a coin-flip draw.
    std::array<std::int32_t, 2> validChoices{};
    // The first-round indices drawn since the last clearing, shared by every bracket.
    static std::vector<std::int32_t> usedValues;

    // Keeps a copy of the working list as the scene gave it, to stand in for the master list
    // should the scene give no team choice panel.
    void OnCreate() override;
    // Writes the panel's name to the diagnostic log.
    void OnStart() override;
    // Rebuilds the rows and draws what is due (see the class comment).
    void OnEnable() override;

    // A random integer of [min, max) not drawn since usedValues was last cleared; it is added to
    // usedValues. See BracketDraw::UniqueRandomInt for a range that has nothing left.
    int UniqueRandomInt(int min, int max);
    // validChoices[0] or validChoices[1], each half the time.
    int RandomFromTwo();

    // Plays the click, refills the working list from the master list and hides the panel.
    void Back();
    // Plays the click, shows Loading and calls LaunchGame after MatchScene::LoadDelay game seconds.
    void Play();
    // Loads the match scene "Football_Match".
    void LaunchGame();
    // Plays the click, ends the tournament (0 under every key of Keys::CupProgress) and runs Back.
    void ResetTournament();

private:
    const std::vector<engine::Sprite>& MasterList() const;
    void ShowPlayer(const std::vector<engine::Ref<engine::Image>>& row, int myTeam);
    void ShowIndex(const std::vector<engine::Ref<engine::Image>>& row, int slot, int index);
    void ShowStored(const std::vector<engine::Ref<engine::Image>>& row, std::string_view word,
                    int lastKey);
    void DrawRow(const std::vector<engine::Ref<engine::Image>>& row, std::string_view word,
                 std::string_view feederWord, int lastKey);
    void DrawFirstRound(int myTeam);
    void ShowFirstRound(int myTeam);
    void ShowStageRows(std::int32_t stage, int myTeam);

    std::vector<engine::Sprite> sceneList_;
};
