/*
 * Draws and shows a tournament bracket whose stage and draws live in the store. OnEnable makes the
 * emblem list whole, settles the stage and fills the first round, which takes the player's team
 * out of teamSprites; stored draw indices fit the list only from then on. ShowStageRows then fills
 * the later rows, drawing a stage's row the first time and reading it back afterwards, and stores
 * the opponent's name. Play reaches the match scene through a delayed LaunchGame.
 */
#include "game/tournament/Matches.h"

#include <string>

#include "engine/Engine.h"
#include "game/data/Keys.h"
#include "game/missions/LevelController.h"
#include "game/state/FreshProcess.h"
#include "game/state/Progress.h"
#include "game/tournament/BracketDraw.h"
#include "game/tournament/MatchScene.h"
#include "game/tournament/TeamSelection.h"

std::vector<std::int32_t> Matches::usedValues;
namespace {
[[maybe_unused]] const bool resetDraws = FreshProcess::OnReset([] { Matches::usedValues.clear(); });
}  // namespace

namespace {
// The word of the final's key: its only drawn slot is kept under "Final2".
constexpr std::string_view FinalWord = "Final";
constexpr int LastFinal = 2;
}  // namespace

void Matches::OnCreate() {
    sceneList_ = teamSprites;
}

void Matches::OnStart() {
    Diagnostics().Write(Object().Name());
}

const std::vector<engine::Sprite>& Matches::MasterList() const {
    return ts ? ts->teamSprites0 : sceneList_;
}

void Matches::OnEnable() {
    const int myTeam = ProgressView(Prefs()).Get(Keys::MyTeam);
    // Stored indices count into the list without the player's team, so the list must be whole
    // before that team comes out. Back restores it, but the scene may also hide the panel some
    // other way; without this a second showing would take out a second team and every slot
    // would show its neighbour.
    teamSprites = MasterList();

    const std::int32_t stored = ProgressView(Prefs()).Get(Keys::CurrentRound);
    // Writes only when the stage is shown as another one: 0 and 5 both become 1, while -1 stays
    // and ends in the default case of ShowStageRows.
    if (BracketDraw::StageToShow(stored) != stored)
        Progress(Prefs()).Set(Keys::CurrentRound, BracketDraw::StageToShow(stored));

    // DrawFirstRound sets this mark as its last step, so a value other than 0 means that the first
    // round can be read from the store.
    if (ProgressView(Prefs()).Get(Keys::IsAtStartOfTheTournament) != 0) {
        ShowFirstRound(myTeam);
    } else {
        DrawFirstRound(myTeam);
    }
    ShowStageRows(ProgressView(Prefs()).Get(Keys::CurrentRound), myTeam);
}

void Matches::ShowFirstRound(int myTeam) {
    ShowPlayer(AllTeams, myTeam);
    // Must come before ShowStored. With myTeam 4, the removal moves team 5 to entry 4, which is
    // what a stored 4 stands for.
    BracketDraw::RemoveEntry(teamSprites, myTeam);
    ShowStored(AllTeams, Keys::TeamWord, Keys::LastTeam);
}

void Matches::DrawFirstRound(int myTeam) {
    // The 15 indices of an earlier draw would fill the whole range and leave no unused one to
    // find.
    usedValues.clear();
    // Read while the list is still whole; after the removal below, the same index would give the
    // next team's emblem.
    if (!AllTeams.empty() && AllTeams[0])
        AllTeams[0]->sprite = BracketDraw::SpriteAt(teamSprites, myTeam);
    BracketDraw::RemoveEntry(teamSprites, myTeam);
    for (int k = Keys::FirstTeam; k <= Keys::LastTeam; ++k) {
        rand = UniqueRandomInt(0, BracketDraw::DrawnTeams);
        Progress(Prefs()).Set(Keys::Team(k), rand);
        ShowIndex(AllTeams, k - 1, rand);
    }
    // Marked after all slots are stored. Were the mark set first and the draw cut short, the
    // missing keys would read as 0 and show the list's first emblem.
    Progress(Prefs()).Set(Keys::IsAtStartOfTheTournament, Keys::Drawn);
}

void Matches::ShowStageRows(std::int32_t stage, int myTeam) {
    // The row being played at this stage; its slot 1 holds the player's next opponent.
    const std::vector<engine::Ref<engine::Image>>* opponentRow = nullptr;
    switch (stage) {
        case BracketDraw::FirstRound:
            // The images keep their sprites between showings, so emblems of an ended cup would
            // otherwise stay in the later rows.
            for (auto* row : {&Quater, &Semi, &Final}) {
                for (const auto& slot : *row) {
                    if (slot) slot->sprite = engine::Sprite{};
                }
            }
            opponentRow = &AllTeams;
            break;
        case BracketDraw::QuarterFinal:
            Diagnostics().Write("Inside 2");
            ShowPlayer(Quater, myTeam);
            if (ProgressView(Prefs()).Get(Keys::IsRound2Choosed) != 0) {
                ShowStored(Quater, Keys::QuaterWord, Keys::LastQuater);
            } else {
                DrawRow(Quater, Keys::QuaterWord, Keys::TeamWord, Keys::LastQuater);
                Progress(Prefs()).Set(Keys::IsRound2Choosed, Keys::Drawn);
            }
            opponentRow = &Quater;
            break;
        case BracketDraw::SemiFinal:
            Diagnostics().Write("Inside 3");
            // The earlier rows are filled again too, since after a restart the images no longer
            // show them.
            ShowPlayer(Quater, myTeam);
            ShowStored(Quater, Keys::QuaterWord, Keys::LastQuater);
            ShowPlayer(Semi, myTeam);
            if (ProgressView(Prefs()).Get(Keys::IsRound3Choosed) != 0) {
                ShowStored(Semi, Keys::SemiWord, Keys::LastSemi);
            } else {
                DrawRow(Semi, Keys::SemiWord, Keys::QuaterWord, Keys::LastSemi);
                Progress(Prefs()).Set(Keys::IsRound3Choosed, Keys::Drawn);
            }
            opponentRow = &Semi;
            break;
        case BracketDraw::Final:
            Diagnostics().Write("Inside 4");
            ShowPlayer(Quater, myTeam);
            ShowStored(Quater, Keys::QuaterWord, Keys::LastQuater);
            ShowPlayer(Semi, myTeam);
            ShowStored(Semi, Keys::SemiWord, Keys::LastSemi);
            ShowPlayer(Final, myTeam);
            // Drawn once, like the rows before it: were it drawn at every showing, a player could
            // back out and come in again until the weaker finalist came up.
            if (ProgressView(Prefs()).Get(Keys::IsRound4Choosed) != 0) {
                ShowStored(Final, FinalWord, LastFinal);
            } else {
                DrawRow(Final, FinalWord, Keys::SemiWord, LastFinal);
                Progress(Prefs()).Set(Keys::IsRound4Choosed, Keys::Drawn);
            }
            opponentRow = &Final;
            break;
        default:
            // A negative stage: nothing more is shown, and the last opponent stays named.
            return;
    }
    // Runs at each showing, for a row read back as well as for a fresh draw. Without a second slot
    // the name stored before stays.
    if (opponentRow->size() > 1 && (*opponentRow)[1])
        Progress(Prefs()).SetText(Keys::CurrentOpponent, (*opponentRow)[1]->sprite.name);
}

void Matches::ShowPlayer(const std::vector<engine::Ref<engine::Image>>& row, int myTeam) {
    // Takes the master list because teamSprites has lost the player's team by the time the later
    // rows are shown.
    if (!row.empty() && row[0]) row[0]->sprite = BracketDraw::SpriteAt(MasterList(), myTeam);
}

void Matches::ShowIndex(const std::vector<engine::Ref<engine::Image>>& row, int slot, int index) {
    // A row with too few slots leaves out the emblem, not the draw: the drawing loops store the
    // index before they come here.
    if (slot < 0 || static_cast<std::size_t>(slot) >= row.size()) return;
    if (const auto& image = row[static_cast<std::size_t>(slot)])
        image->sprite = BracketDraw::SpriteAt(teamSprites, index);
}

void Matches::ShowStored(const std::vector<engine::Ref<engine::Image>>& row, std::string_view word,
                         int lastKey) {
    // Starts at 2 because key number k belongs to slot k - 1, and slot 0 is the player, who is not
    // drawn.
    for (int k = 2; k <= lastKey; ++k)
        ShowIndex(row, k - 1, ProgressView(Prefs()).Get(Keys::Stage(word, k)));
}

void Matches::DrawRow(const std::vector<engine::Ref<engine::Image>>& row, std::string_view word,
                      std::string_view feederWord, int lastKey) {
    for (int k = 2; k <= lastKey; ++k) {
        // For k = 2 the candidates are keys 3 and 4 of the row before, for k = 3 keys 5 and 6.
        // Keys 1 and 2 would feed the player's own slot, so the opponent next to the player does
        // not come through.
        const auto [first, second] = BracketDraw::FeederKeys(k);
        validChoices = {ProgressView(Prefs()).Get(Keys::Stage(feederWord, first)),
                        ProgressView(Prefs()).Get(Keys::Stage(feederWord, second))};
        rand = RandomFromTwo();
        // The winner's index is passed on unchanged, so it still counts into the list without the
        // player's team, whatever the row.
        Progress(Prefs()).Set(Keys::Stage(word, k), rand);
        ShowIndex(row, k - 1, rand);
    }
}

int Matches::UniqueRandomInt(int min, int max) {
    return BracketDraw::UniqueRandomInt(Rand(), usedValues, min, max);
}

int Matches::RandomFromTwo() {
    // DrawRow must fill validChoices before each call; until then both candidates are 0.
    return BracketDraw::RandomFromTwo(Rand(), validChoices);
}

void Matches::Back() {
    LevelController::PlayButtonClick();
    teamSprites = MasterList();
    Object().SetActive(false);
}

void Matches::Play() {
    LevelController::PlayButtonClick();
    if (Loading) Loading->SetActive(true);
    // A delayed call of this object: it dies with the menu scene if another scene comes first.
    Invoke(&Matches::LaunchGame, MatchScene::LoadDelay);
}

void Matches::LaunchGame() {
    Scenes().LoadScene(MatchScene::Name);
}

void Matches::ResetTournament() {
    LevelController::PlayButtonClick();
    Progress(Prefs()).EndCup();
    Back();
}
