#include "game/tournament/SetupTeams.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "game/data/Keys.h"
#include "game/data/Kits.h"
#include "game/data/Teams.h"
#include "game/match/CustomController.h"
#include "game/play/MatchPlay.h"
#include "game/shop/BallShop.h"
#include "game/state/LevelManager.h"
#include "game/state/Progress.h"
#include "game/tournament/BracketDraw.h"

int TeamNumberByName(const std::vector<engine::Sprite>& flags, std::string_view name) {
    // No name names no team: an unnamed flag must not pass for the opponent of a tournament
    // that never wrote one.
    if (name.empty()) return 0;
    int found = 0;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i].name == name) found = static_cast<int>(i);
    }
    return found;
}

int QuickMatchOpponent(engine::Random& random, int flagCount) {
    // Range leaves out its upper bound, so the bound is the count itself: the last team of the
    // list can be drawn like any other. With no team at all the range is empty, and Range gives
    // its lower end, team 0.
    return random.Range(0, flagCount);
}

namespace {
// The entry of a per-team list, or nothing when the list has no such team (a stored team
// number that does not fit the scene's lists leaves that kit or flag as the scene made it).
const engine::Sprite* EntryOf(const std::vector<engine::Sprite>& list, int team) {
    if (team < 0 || static_cast<std::size_t>(team) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(team)];
}

void ShowFlag(const engine::Ref<engine::GameObject>& holder, const engine::Sprite* flag) {
    if (!holder || !flag) return;
    if (auto* image = holder->Get<engine::Image>()) image->sprite = *flag;
}

// The team's kit texture, in the kit the match has it wear.
void DressIn(const std::shared_ptr<engine::Material>& material, const engine::Sprite* kit,
             const std::string& worn) {
    if (!material || !kit) return;
    engine::Sprite texture = *kit;
    if (!worn.empty()) texture.name = worn;
    material->SetTexture(engine::MainTexture, texture);
}
}  // namespace

void SetupTeams::OnCreate() {
    teamNumber = TeamNumberByName(Flags, ProgressView(Prefs()).Text(Keys::CurrentOpponent));
    Game().SetTimeScale(0);
    const LevelManager& shared = LevelManager::Instance();
    const bool cup = shared.Mode != 0;
    // A quick match is played by the team just picked for it, which a running cup keeps out of
    // "MyTeam" (see TeamSelection).
    playerTeam = cup ? ProgressView(Prefs()).Get(Keys::MyTeam) : shared.Team;
    opponentTeam = cup ? teamNumber : QuickMatchOpponent(Rand(), static_cast<int>(Flags.size()));
    Dress(playerTeam, opponentTeam);
    SetUpPlay();
}

void SetupTeams::SetUpPlay() {
    if (!match) return;
    const bool cup = LevelManager::Instance().Mode != 0;
    const std::int32_t round = cup ? ProgressView(Prefs()).Get(Keys::CurrentRound) : 0;
    match->setup = {.fixture = {.playerTeam = playerTeam,
                                .opponentTeam = opponentTeam,
                                .playerSkill = play::TeamSkill(playerTeam),
                                .opponentSkill = play::TeamSkill(opponentTeam, round)},
                    .ball = BallShop::SelectedBall(Prefs())};
    match->Listen([self = engine::Ref<SetupTeams>(this)](const play::MatchEvent& event) {
        if (self) self->Heard(event);
    });
}

void SetupTeams::Heard(const play::MatchEvent& event) {
    if (event.kind != play::MatchEvent::Kind::Result) return;
    const bool won = event.side == 0;
    const bool cup = LevelManager::Instance().Mode != 0;
    const std::int32_t round = ProgressView(Prefs()).Get(Keys::CurrentRound);
    if (cup && won && round >= BracketDraw::Final) {
        Crown();
    } else if (controller) {
        if (won) {
            // Paid before the dialog opens, so that it shows the new balance.
            paid_ = cup ? CupRoundWinCoins : QuickMatchWinCoins;
            Progress(Prefs()).Pay(paid_);
            controller->Victory();
            if (cup) Progress(Prefs()).Set(Keys::CurrentRound, round + 1);
        } else {
            controller->Defeat();
            // A lost cup match is the end of the cup: the next one starts from the team choice.
            if (cup) controller->ResetValues();
        }
    }
}

void SetupTeams::Crown() {
    if (const Team* team = TeamNumbered(ProgressView(Prefs()).Get(Keys::MyTeam))) {
        const std::string name(team->name);
        if (championFlag) championFlag->sprite = {name, "flag"};
        if (championTeam) championTeam->text = name;
    }
    paid_ = ChampionPrize;
    Progress(Prefs()).Pay(ChampionPrize);
    if (champion) champion->SetActive(true);
    // The cup is won and over: the next one starts from the team choice.
    if (controller) controller->ResetValues();
}

void SetupTeams::Dress(int myTeam, int opponent) {
    // Kits that clash, or that look like skin or grass, are changed (the opponents are away).
    const auto worn = Kits::Worn(myTeam, opponent);
    DressIn(PlayerTeamMaterial, EntryOf(Textures, myTeam), worn[0]);
    DressIn(OpponentTeamMaterial, EntryOf(Textures, opponent), worn[1]);
    ShowFlag(MyTeam, EntryOf(Flags, myTeam));
    ShowFlag(Opponent, EntryOf(Flags, opponent));
}

void SetupTeams::StartMatch() {
    if (ButtonClickSound) {
        if (auto* source = ButtonClickSound->Get<engine::AudioSource>()) source->Play();
    }
    Game().SetTimeScale(1);
    if (StartPanel) StartPanel->SetActive(false);
    if (match) match->KickOff();
}
