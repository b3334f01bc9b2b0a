#include <algorithm>

#include "engine/Engine.h"
#include "game/ads/Addss.h"
#include "game/data/Levels.h"
#include "game/data/SceneCatalogue.h"
#include "game/levels/LevelReferee.h"
#include "game/levels/LevelResult.h"
#include "game/match/CustomController.h"
#include "game/play/MatchPlay.h"
#include "game/play/MissionPlay.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/Common.h"
#include "game/scenes/Style.h"

namespace ui = engine::ui;

namespace {

engine::Text& TitleOf(engine::GameObject& card) {
    return *card.FindChild("Title")->Get<engine::Text>();
}

// The level's name and target in a banner over the play.
void Banner(engine::GameObject& screen, LevelReferee& referee, engine::Rect rect) {
    auto& banner = ui::Picture(screen, "LevelBanner", ui::TopLeft(rect), "panel", Style::Card);
    banner.blocksPointer = false;
    referee.title =
        ui::Label(banner.Object(), "LevelTitle", {16, 4, rect.w - 32, 36}, "", 24, Style::Accent);
    referee.task =
        ui::Label(banner.Object(), "LevelTask", {16, 40, rect.w - 32, 34}, "", 24, Style::Ink);
    referee.title->align = engine::Text::Align::Left;
    referee.task->align = engine::Text::Align::Left;
}

// The start panel: the level and what it asks, held until the player starts it.
void StartPanel(engine::GameObject& hud, LevelReferee& referee, CustomController& controller,
                bool withFlag) {
    auto& card = common::Dialog(hud, "StartPanel", {240, 90, 800, 540}, "");
    referee.StartPanel = *card.Parent();
    referee.startTitle = TitleOf(card);
    const float x = withFlag ? 250 : 40, w = withFlag ? 510 : 720;
    if (withFlag) {
        auto& flag = ui::Picture(card, "OpponentFlag", {40, 100, 180, 117}, {});
        flag.fillWhenEmpty = false;
        referee.opponentFlag = flag;
    }
    referee.startTarget = ui::Label(card, "Target", {x, 84, w, 90}, "", 32, Style::Accent);
    referee.startDetails = ui::Label(card, "Details", {x, 178, w, 112}, "", 26, Style::Ink);
    referee.startStarsHint = ui::Label(card, "StarsHint", {40, 292, 720, 36}, "", 24, Style::Muted);
    ui::Label(card, "Best", {230, 334, 160, 44}, "Best", 26, Style::Muted).align =
        engine::Text::Align::Right;
    referee.bestStars = common::Stars(card, "BestStars", 400, 330, 48);
    ui::PushButton(card, "CustomController.Home", {120, 380, 200, 96}, "Home", Style::Quiet)
        .OnClick(controller, &CustomController::Home);
    ui::PushButton(card, "LevelReferee.StartLevel", {440, 380, 240, 96}, "Start", Style::Go)
        .OnClick(referee, &LevelReferee::StartLevel);
}

// The result dialog, the match screen's victory and defeat dialog of a level.
void ResultDialog(engine::GameObject& hud, LevelReferee& referee, CustomController& controller) {
    auto& card = common::Dialog(hud, "LevelResult", {340, 100, 600, 520}, "");
    auto& panel = *card.Parent();
    auto& result = panel.Add<LevelResult>();
    result.controller = controller;
    result.Title = TitleOf(card);
    result.Stars = common::Stars(card, "Stars", 204, 84, 64);
    result.Summary = ui::Label(card, "Summary", {30, 150, 540, 44}, "", 30, Style::Ink);
    result.Scorers = ui::Label(card, "Scorers", {30, 196, 540, 40}, "", 24, Style::Ink);
    ui::Picture(card, "Coin", {60, 244, 40, 40}, "coin");
    result.Reward = ui::Label(card, "Reward", {110, 240, 460, 48}, "", 28, Style::Accent);
    result.Reward->align = engine::Text::Align::Left;
    result.Opened = ui::Label(card, "Opened", {30, 292, 540, 44}, "", 28, Style::Accent);
    // The end of a level is a natural break: leaving it may show an interstitial.
    auto& advert = card.AddChild("Addss").Add<Addss>();
    ui::PushButton(card, "CustomController.Home", {40, 372, 160, 96}, "Home", Style::Quiet)
        .OnClick(advert, &Addss::adss)
        .Then(controller, &CustomController::Home);
    ui::PushButton(card, "LevelResult.Replay", {220, 372, 160, 96}, "Replay")
        .OnClick(advert, &Addss::adss)
        .Then(result, &LevelResult::Replay);
    result.NextButton =
        ui::PushButton(card, "LevelResult.Next", {400, 372, 160, 96}, "Next", Style::Go)
            .OnClick(advert, &Addss::adss)
            .Then(result, &LevelResult::Next);
    referee.result = result;
    controller.WinDialogue = panel.Hidden();
    controller.DefeatDialogue = panel;
}

// What every level scene has over its play, after what the play shows of its own: the match
// screen with the level's clock and pause, and over it the start panel and the result dialog, all
// run by the referee.
void LevelScreen(engine::GameObject& screen, engine::GameObject& sound, LevelReferee& referee,
                 bool withFlag) {
    BuildMatchScreen(screen, sound, false);
    auto& hud = *screen.FindChild("CustomController");
    auto& controller = *hud.Get<CustomController>();
    referee.controller = controller;
    ResultDialog(hud, referee, controller);
    StartPanel(hud, referee, controller, withFlag);
}

// The most defenders any free kick level lines up.
int MostDefenders() {
    int most = 0;
    for (const Levels::Level& level : Levels::All())
        most = std::max(most, level.kick.layout.defenders);
    return most;
}

}  // namespace

// The match levels: a short match against the level's opponent, judged by the level's target.
void BuildLevelPlay(engine::Scene& scene) {
    auto& screen = ui::Screen(scene, std::string(SceneCatalogue::LevelPlay.name), Style::Pitch);
    auto& sound = common::ClickSound(screen);
    auto& referee = screen.AddChild("LevelReferee").Add<LevelReferee>();
    referee.playerKit = std::make_shared<engine::Material>("Player team");
    referee.opponentKit = std::make_shared<engine::Material>("Opponent team");
    auto& play = MatchPitch(screen, referee.playerKit, referee.opponentKit);
    referee.match = play;
    // Under the rate button, clear of the score, the clock and the small map.
    Banner(screen, referee, {20, 120, 430, 80});
    LevelScreen(screen, sound, referee, true);
    referee.controller->match = play;
}

// The garage's free kicks: the shooting play with the level's wall and keeper and its kicks.
void BuildFreeKickPlay(engine::Scene& scene) {
    auto& screen = ui::Screen(scene, std::string(SceneCatalogue::FreeKickPlay.name), Style::Pitch);
    auto& sound = common::ClickSound(screen);
    auto& referee = screen.AddChild("LevelReferee").Add<LevelReferee>();
    referee.fallback = Levels::Set::FreeKicks;
    // The referee sets the play up for the level when the scene comes alive; until then it
    // plays an open goal, and the scene has the pictures of the biggest wall and a keeper.
    auto& play = screen.Add<play::MissionPlay>(
        Missions::Mission{.number = 0,
                          .scene = SceneCatalogue::FreeKickPlay.name,
                          .title = Levels::Title(Levels::Set::FreeKicks),
                          .task = {},
                          .layout = {},
                          .stars = {},
                          .mapX = 0,
                          .mapY = 0});
    ShootingPitch(screen, play, {.defenders = MostDefenders(), .keeper = true});
    referee.shooting = play;
    referee.defenders = play.view.defenders;
    referee.keeper = play.view.keeper;
    Banner(screen, referee, {20, 120, 540, 80});
    auto& tally =
        ui::Picture(screen, "Tally", ui::TopRight({1000, 120, 260, 90}), "panel", Style::Card);
    tally.blocksPointer = false;
    referee.tally = ui::Label(tally.Object(), "Kicks", {10, 4, 240, 82}, "", 28, Style::Ink);
    play.result =
        ui::Label(screen, "ShotResult", ui::Top({340, 190, 600, 70}), "", 52, Style::Accent);
    LevelScreen(screen, sound, referee, false);
}
