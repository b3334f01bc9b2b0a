#include "game/scenes/TournamentPanels.h"

#include "game/ads/Addss.h"
#include "game/data/Teams.h"
#include "game/missions/LevelController.h"
#include "game/scenes/Common.h"
#include "game/scenes/Style.h"
#include "game/scenes/TieResults.h"
#include "game/tournament/MatchScene.h"
#include "game/tournament/Matches.h"
#include "game/tournament/ModeSelection.h"
#include "game/tournament/TeamSelection.h"

namespace ui = engine::ui;

namespace {

constexpr engine::Color Line{235, 240, 235, 200};
constexpr engine::Color Slot{10, 18, 30, 220};

// One sprite for each team, in the order of Teams(). The team choice and the bracket each take a
// list made here, so the same index means the same team in both.
std::vector<engine::Sprite> Emblems() {
    std::vector<engine::Sprite> emblems;
    for (const Team& team : Teams()) emblems.emplace_back(std::string(team.name), "emblem");
    return emblems;
}

engine::GameObject& TeamPanel(engine::GameObject& screen, TeamSelection*& selection) {
    // Four rows of four, each team's name across its button, at a size read at arm's length.
    auto& card = common::Dialog(screen, "TeamSelection", {170, 6, 940, 708}, "Choose your team");
    auto& panel = card.Parent()->Hidden();
    selection = &panel.Add<TeamSelection>();
    selection->teamSprites0 = Emblems();
    for (const Team& team : Teams()) {
        const float column = static_cast<float>(team.number % 4),
                    row = static_cast<float>(team.number / 4);
        auto& button =
            ui::PushButton(card, "TeamSelection.LoadTeams(" + std::to_string(team.number) + ")",
                           {28 + column * 225, 140 + row * 132, 209, 116}, "", Style::Quiet);
        button.OnClick(*selection, &TeamSelection::LoadTeams, team.number);
        const std::string number = std::to_string(team.number);
        ui::Picture(button.Object(), "Emblem" + number, {10, 8, 56, 56},
                    {std::string(team.name), "emblem"});
        // One size for every name, the one at which the longest fits.
        ui::Label(button.Object(), "Name" + number, {4, 64, 201, 48}, std::string(team.name), 26,
                  Style::Ink);
        ui::Label(button.Object(), "Stars" + number, {70, 8, 132, 56}, StarsOf(team), 24,
                  Style::Accent);
    }
    return panel;
}

// The cup drawn as a bracket, the first round at the bottom and the final at the top: every pair
// of slots is joined by lines to the slot of the next round that its winner takes.
engine::GameObject& BracketPanel(engine::GameObject& screen, Matches*& bracket) {
    auto& panel = ui::Panel(screen, "Matches", ui::FullScreen, Style::Night, true).Hidden();
    bracket = &panel.Add<Matches>();
    ui::Label(panel, "Title", ui::Top({340, 10, 600, 60}), "The cup", 48, Style::Accent);
    ui::Picture(panel, "Trophy", ui::Top({610, 74, 60, 60}), "trophy");

    const float rowY[] = {520, 395, 270, 145};
    const char* rowNames[] = {"AllTeams", "Quater", "Semi", "Final"};
    const char* roundNames[] = {"First round", "Quarter-finals", "Semi-finals", "Final"};
    std::vector<engine::Ref<engine::Image>>* rows[] = {&bracket->AllTeams, &bracket->Quater,
                                                       &bracket->Semi, &bracket->Final};
    // The rounds' names in a column of their own on the left, the bracket to the right of them,
    // narrow enough that the two share the narrowest screen.
    constexpr float Left = 558, Width = 706;
    for (int row = 0; row < 4; ++row) {
        const int slots = 16 >> row;
        const float pitch = Width / static_cast<float>(slots);
        const float size = std::min(64.0f, pitch - 12);
        auto& round = ui::Label(panel, "RoundName" + std::to_string(row),
                                {16, rowY[row] + size / 2 - 20, Left - 24, 40}, roundNames[row], 24,
                                Style::Muted);
        round.align = engine::Text::Align::Left;
        for (int slot = 0; slot < slots; ++slot) {
            const float x = Left + pitch * (static_cast<float>(slot) + 0.5f);
            // The player's slot, the first of every row, wears a gold ring.
            const engine::Color ring = slot == 0 ? Style::Accent : Slot;
            ui::Panel(panel, std::string(rowNames[row]) + "Ring" + std::to_string(slot),
                      ui::TopRight({x - size / 2 - 4, rowY[row] - 4, size + 8, size + 8}), ring);
            auto& emblem = ui::Picture(panel, rowNames[row] + std::to_string(slot),
                                       ui::TopRight({x - size / 2, rowY[row], size, size}), {});
            emblem.fillWhenEmpty = false;
            rows[row]->emplace_back(emblem);
            if (row == 3) continue;
            // The line up from this slot to the bar that joins it with its partner, and from the
            // middle of the bar up to the next round.
            const float top = rowY[row + 1] + std::min(64.0f, 2 * pitch - 12) + 4;
            const float bar = (top + rowY[row] - 4) / 2;
            ui::Panel(panel, "Up" + std::to_string(row) + "_" + std::to_string(slot),
                      ui::TopRight({x - 1, bar, 3, rowY[row] - 4 - bar}), Line);
            if (slot % 2 == 0) {
                ui::Panel(panel, "Join" + std::to_string(row) + "_" + std::to_string(slot),
                          ui::TopRight({x, bar, pitch, 3}), Line);
                ui::Panel(panel, "Rise" + std::to_string(row) + "_" + std::to_string(slot),
                          ui::TopRight({x + pitch / 2 - 1, top, 3, bar - top}), Line);
            }
        }
    }
    auto& results = panel.Add<TieResults>();
    for (int row = 0; row < 4; ++row) results.rows[row] = *rows[row];
    return panel;
}

}  // namespace

engine::GameObject& TournamentPanels(engine::GameObject& screen, engine::GameObject& back,
                                     engine::GameObject* entries) {
    // The mode panel.
    auto& modeCard =
        common::Dialog(screen, "ModeSelection", {290, 110, 700, 500}, "How do you want to play?");
    auto& mode = modeCard.Parent()->Hidden();
    auto& modes = mode.Add<ModeSelection>();
    // Where the team choice and the bracket return to: the screen whose entries opened them.
    engine::GameObject& from = entries ? *entries : mode;
    ui::Picture(modeCard, "Coin", {230, 80, 44, 44}, "coin");
    modes.RemainingCoins =
        ui::Label(modeCard, "RemainingCoins", {280, 80, 240, 44}, "0", 32, Style::Accent);
    modes.RemainingCoins->align = engine::Text::Align::Left;

    TeamSelection* selection = nullptr;
    Matches* bracket = nullptr;
    auto& teams = TeamPanel(screen, selection);
    auto& cup = BracketPanel(screen, bracket);
    modes.QuickMatch = teams;
    modes.TournmentMatches = cup;
    selection->Matches = cup;
    bracket->ts = *selection;
    bracket->teamSprites = Emblems();

    const struct {
        int mode;
        const char* label;
        engine::Color color;
    } choices[] = {{0, "Quick match", Style::Go}, {1, "The cup", Style::Action}};
    for (const auto& choice : choices) {
        ui::PushButton(modeCard, "ModeSelection.LoadTeams(" + std::to_string(choice.mode) + ")",
                       {60 + static_cast<float>(choice.mode) * 310, 160, 270, 180}, choice.label,
                       choice.color)
            .OnClick(ui::Hide(mode))
            .Then(modes, &ModeSelection::LoadTeams, choice.mode);
    }
    ui::PushButton(modeCard, "ModeSelection.Back", {250, 360, 200, 96}, "Back", Style::Quiet)
        .OnClick(modes, &ModeSelection::Back)
        .Then(ui::Hide(mode))
        .Then(ui::Show(back));

    auto& teamCard = *teams.FindChild("Card");
    ui::PushButton(teamCard, "TeamSelection.Back", {28, 28, 180, 96}, "Back", Style::Quiet)
        .OnClick(*selection, &TeamSelection::Back)
        .Then(ui::Hide(teams))
        .Then(ui::Show(from));
    selection->Loading =
        common::Loading(screen, "Loading", static_cast<float>(MatchScene::LoadDelay),
                        "Walking out to the stadium...")
            .Object();

    // Leaving the bracket for the match is a natural break for an interstitial.
    auto& advert = cup.AddChild("Addss").Add<Addss>();
    ui::PushButton(cup, "Matches.Play", ui::Bottom({540, 608, 200, 96}), "Play", Style::Go)
        .OnClick(advert, &Addss::adss)
        .Then(*bracket, &Matches::Play);
    ui::PushButton(cup, "Matches.Back", ui::BottomLeft({40, 608, 180, 96}), "Back", Style::Quiet)
        .OnClick(*bracket, &Matches::Back)
        .Then(ui::Show(from));
    // A new cup throws away the one on the bracket, so it asks first, over everything else of the
    // bracket.
    auto& newCup = ui::PushButton(cup, "Open.EndCup", ui::BottomRight({1020, 608, 220, 96}),
                                  "New cup", Style::Stop);
    auto& endCard = common::Dialog(cup, "EndCup", {340, 200, 600, 320}, "End this cup?");
    auto& endCup = endCard.Parent()->Hidden();
    newCup.OnClick(&LevelController::PlayButtonClick).Then(ui::Show(endCup));
    ui::Label(endCard, "Warning", {30, 80, 540, 80}, "The rounds won so far are lost.", 28,
              Style::Muted);
    ui::PushButton(endCard, "Matches.ResetTournament", {40, 190, 220, 96}, "End it", Style::Stop)
        .OnClick(ui::Hide(endCup))
        .Then(*bracket, &Matches::ResetTournament)
        .Then(ui::Show(from));
    ui::PushButton(endCard, "Close.EndCup", {300, 190, 260, 96}, "Keep playing", Style::Go)
        .OnClick(&LevelController::PlayButtonClick)
        .Then(ui::Hide(endCup));
    bracket->Loading = common::Loading(cup, "Loading", static_cast<float>(MatchScene::LoadDelay),
                                       "Walking out to the stadium...")
                           .Object();
    return mode;
}
