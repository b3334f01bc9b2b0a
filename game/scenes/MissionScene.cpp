#include "game/ads/Addss.h"
#include "game/boot/LoadingAd.h"
#include "game/match/FootballGameManager.h"
#include "game/match/GoalCount.h"
#include "game/match/MissionReward.h"
#include "game/menus/Tutriol.h"
#include "game/play/MissionPlay.h"
#include "game/play/Shooter.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/Common.h"
#include "game/scenes/HidesWhileShown.h"
#include "game/scenes/HoldsBackKey.h"
#include "game/scenes/Style.h"

namespace ui = engine::ui;

namespace {

// The stadium behind the goal: the stands full of the crowd under the roof, and the
// advertising boards along the back of the goal, where the grass ends. They stand still on the
// canvas, as every kick is framed alike.
void Stadium(engine::GameObject& screen, play::MissionView& view) {
    view.stands =
        ui::Picture(screen, "Stands", ui::AcrossTop({0, 0, 1280, 380}), "stands").Object();
    view.boards =
        ui::Picture(screen, "Boards", ui::AcrossTop({0, 372, 1280, 58}), "boards").Object();
}

// The pitch seen from behind the ball: grass in stripes up to the goal and the lines across it,
// each line in pieces so it can run slanted. The play lays them out each frame from where its
// camera stands.
void Pitch(engine::GameObject& screen, play::MissionView& view) {
    for (int stripe = 0; stripe < 10; ++stripe)
        view.stripes.push_back(
            ui::Panel(screen, "Stripe" + std::to_string(stripe), ui::AcrossTop({}), Style::Pitch));
    constexpr engine::Color chalk{235, 240, 235, 255};
    auto line = [&](const std::string& name, int pieces) {
        std::vector<engine::Ref<engine::GameObject>> parts;
        for (int i = 0; i < pieces; ++i)
            parts.push_back(ui::Panel(screen, name + std::to_string(i), ui::Top({}), chalk));
        return parts;
    };
    view.goalLine = line("GoalLine", 64);
    view.sixYardLine = line("SixYardLine", 24);
    view.boxLine = line("BoxLine", 64);
    view.penaltySpot = ui::Panel(screen, "PenaltySpot", ui::Top({}), chalk);
}

// The goal: two posts, the bar and the net behind, which bulges where a goal hits it.
engine::GameObject& Goal(engine::GameObject& screen, play::MissionView& view) {
    auto& goal = ui::Panel(screen, "Goal", ui::Top({}));
    auto& net = ui::Panel(goal, "Net", {}, {230, 235, 240, 70});
    for (int i = 0; i < 24; ++i)
        view.netMesh.push_back(
            ui::Panel(net, "NetMesh" + std::to_string(i), {}, {240, 244, 248, 120}));
    view.netBulge = ui::Picture(net, "NetBulge", {}, "netbulge").Object();
    constexpr engine::Color white{250, 250, 250, 255};
    view.bar = ui::Panel(goal, "Bar", {}, white);
    view.leftPost = ui::Panel(goal, "LeftPost", {}, white);
    view.rightPost = ui::Panel(goal, "RightPost", {}, white);
    view.goal = goal;
    view.net = net;
    return goal;
}

// The ball, the keeper, the wall and the kicker, in the order they are drawn: the ball three
// times over, at three depths, showing at the one it has reached (behind the keeper once past
// him, behind the wall once past it, in front of both before), and the kicker nearest of all.
void Figures(engine::GameObject& screen, play::MissionView& view, const Missions::Layout& layout) {
    view.shadow =
        ui::Picture(screen, "BallShadow", ui::Top({}), {"Ball0", "ball"}, {0, 0, 0, 100}).Object();
    const engine::Sprite ballSprite{"Ball0", "ball"};
    view.ballBehindKeeper =
        ui::Picture(screen, "BallBehindKeeper", ui::Top({}), ballSprite).Object();
    if (layout.keeper)
        view.keeper =
            ui::Picture(screen, "Keeper", ui::Top({}), {view.keeperTeam, "figure"}).Object();
    view.ballBehindWall = ui::Picture(screen, "BallBehindWall", ui::Top({}), ballSprite).Object();
    for (int i = 0; i < layout.defenders; ++i)
        view.defenders.push_back(ui::Picture(screen, "Defender" + std::to_string(i), ui::Top({}),
                                             {"Emberfield", "figure"})
                                     .Object());
    view.ball = ui::Picture(screen, "Ball", ui::Top({600, 560, 80, 80}), ballSprite)
                    .Object()
                    .SetTag("Ball");
    view.kicker =
        ui::Picture(screen, "Kicker", ui::Top({}), {view.kickerTeam + "#0", "figure"}).Object();
}

// What a goal shows over the pitch: a flash, the banner behind its words and the replay's tag.
void Moment(engine::GameObject& screen, play::MissionView& view) {
    view.flash = ui::Panel(screen, "Flash", ui::FullScreen, {255, 255, 240, 0}).Hidden();
    view.banner =
        ui::Panel(screen, "GoalBanner", ui::AcrossTop({0, 120, 1280, 120}), {196, 28, 38, 220})
            .Hidden();
    auto& tag = ui::Panel(screen, "Replay", ui::TopLeft({40, 216, 190, 50}), {20, 24, 32, 200});
    ui::Label(tag, "Caption", {0, 0, 190, 50}, "REPLAY", 30, Style::Accent);
    view.replayTag = tag.Hidden();
}

// The level-clear panel: the stars the clear earned and what it took, the coins it paid and
// what the player has now, and the ways on.
// The pause control goes while the card shows: a cleared mission has nothing left to pause.
void ClearPanel(engine::GameObject& hud, FootballGameManager& manager, play::MissionPlay& play,
                engine::GameObject& pauseButton) {
    // Leaving a cleared mission is a natural break: an interstitial may show there.
    auto& advert = hud.AddChild("Addss").Add<Addss>();
    auto& clear = common::Dialog(hud, "LevelClearPanel", {340, 80, 600, 560}, "Mission cleared!");
    manager.LevelClearPanel = clear.Parent()->Hidden();
    clear.Parent()->Add<HidesWhileShown>().target = pauseButton;
    auto& reward = clear.AddChild("MissionReward").Add<MissionReward>();
    reward.play = play;
    for (int i = 0; i < 3; ++i)
        reward.stars.emplace_back(ui::Picture(clear, "Stars" + std::to_string(i),
                                              {165 + 95.0f * static_cast<float>(i), 92, 80, 80},
                                              "star"));
    reward.kicks = ui::Label(clear, "Kicks", {150, 176, 300, 34}, "", 26, Style::Muted);
    ui::Picture(clear, "Coin", {170, 216, 46, 46}, "coin");
    ui::Label(clear, "Reward", {226, 216, 100, 46}, "+70", 36, Style::Accent).align =
        engine::Text::Align::Left;
    reward.balance = ui::Label(clear, "Balance", {320, 216, 200, 46}, "", 26, Style::Ink);
    reward.balance->align = engine::Text::Align::Left;
    ui::PushButton(clear, "FootballGameManager.Next", {40, 296, 250, 96}, "Next mission", Style::Go)
        .OnClick(manager, &FootballGameManager::Next)
        .Then(advert, &Addss::adss);
    ui::PushButton(clear, "FootballGameManager.Menu", {310, 296, 250, 96}, "Mission map")
        .OnClick(manager, &FootballGameManager::Menu)
        .Then(advert, &Addss::adss);
    ui::PushButton(clear, "FootballGameManager.Restart", {175, 408, 250, 96}, "Play again",
                   Style::Quiet)
        .OnClick(manager, &FootballGameManager::Restart);
}

}  // namespace

engine::GameObject& ShootingPitch(engine::GameObject& screen, play::MissionView& view,
                                  play::ShotPlay& play, const Missions::Layout& layout) {
    Stadium(screen, view);
    Pitch(screen, view);
    auto& goal = Goal(screen, view);
    Figures(screen, view, layout);
    auto& shooter = screen.Add<play::Shooter>();
    shooter.play = play;
    // The aim line: bold dots close enough to run together.
    for (int i = 0; i < 40; ++i) {
        auto& dot = ui::Picture(screen, "AimDot" + std::to_string(i), ui::Top({}), "disc",
                                {255, 226, 60, 235});
        dot.blocksPointer = false;
        shooter.dots.push_back(dot.Object());
    }
    Moment(screen, view);
    return goal;
}

engine::GameObject& ShootingPitch(engine::GameObject& screen, play::MissionPlay& play,
                                  const Missions::Layout& layout) {
    auto& goal = ShootingPitch(screen, play.view, play, layout);
    // The crowd, the cheer and the strike of the ball.
    play.crowd = ui::Sound(screen, "Crowd", "crowd", true).Object();
    play.cheer = ui::Sound(screen, "Cheer", "goal").Object();
    play.kickSound = ui::Sound(screen, "Strike", "kick").Object();
    return goal;
}

namespace {

void BuildMission(engine::Scene& scene, const Missions::Mission& mission) {
    const int number = mission.number;
    auto& screen = ui::Screen(scene, std::string(mission.scene), Style::Pitch);
    auto& play = screen.Add<play::MissionPlay>(mission);
    // The goal carries the mission's goal counter; the clearing goal is shown in full first.
    ShootingPitch(screen, play, mission.layout).Add<GoalCount>().goalShowing =
        [shown = engine::Ref<play::MissionPlay>(play)] { return shown && shown->ShowingGoal(); };

    auto& hud = ui::Panel(screen, "FootballGameManager", ui::FullScreen);
    hud.SetTag("Manager");
    auto& manager = hud.Add<FootballGameManager>();
    manager.play = play;
    auto& banner =
        ui::Picture(hud, "Brief", ui::TopLeft({20, 16, 640, 110}), "panel", Style::Card).Object();
    ui::Label(banner, "Mission", {20, 8, 600, 50},
              "Mission " + std::to_string(number) + ": " + std::string(mission.title), 34,
              Style::Accent)
        .align = engine::Text::Align::Left;
    ui::Label(banner, "Task", {20, 60, 600, 40}, std::string(mission.task), 24, Style::Ink).align =
        engine::Text::Align::Left;
    auto& score =
        ui::Picture(hud, "Score", ui::TopRight({976, 16, 176, 110}), "panel", Style::Card).Object();
    ui::Label(score, "GoalsLabel", {0, 6, 170, 36}, "Goals", 24, Style::Muted);
    manager.CollistionCountText =
        ui::Label(score, "CollistionCountText", {0, 40, 110, 64}, "0", 52, Style::Accent);
    ui::Label(score, "OutOf", {96, 52, 70, 44}, "/ 4", 30, Style::Muted);
    play.result = ui::Label(hud, "ShotResult", ui::Top({240, 130, 800, 90}), "", 64, Style::Ink);
    play.streak = ui::Label(hud, "Streak", ui::Top({340, 205, 600, 40}), "", 30, Style::Accent);
    auto& pauseButton = ui::PushButton(hud, "FootballGameManager.Pause",
                                       ui::TopRight({1168, 16, 96, 96}), "", Style::Quiet);
    pauseButton.OnClick(manager, &FootballGameManager::Pause);
    ui::Picture(pauseButton.Object(), "Icon", {24, 24, 48, 48}, "pause");

    if (number == 1) {
        // The first mission shows where to start: the hand points at the ball for a moment.
        auto& tutorial = screen.AddChild("Tutriol");
        auto& hint = tutorial.Add<Tutriol>();
        hint.Hand =
            ui::Picture(screen, "Hand", ui::Top({305, 610, 90, 100}), "hand").Object().Hidden();
    }

    auto& pause = common::Dialog(hud, "LevelPausePanel", {440, 120, 400, 480}, "Paused");
    manager.LevelPausePanel = pause.Parent()->Hidden();
    ui::PushButton(pause, "FootballGameManager.Resume", {80, 96, 240, 96}, "Resume", Style::Go)
        .OnClick(manager, &FootballGameManager::Resume);
    ui::PushButton(pause, "FootballGameManager.Restart", {80, 208, 240, 96}, "Restart",
                   Style::Quiet)
        .OnClick(manager, &FootballGameManager::Restart);
    // The way out of a mission the player cannot clear: the map, after its loading pause.
    ui::PushButton(pause, "FootballGameManager.Menu", {80, 320, 240, 96}, "Mission map",
                   Style::Quiet)
        .OnClick(manager, &FootballGameManager::Menu);

    ClearPanel(hud, manager, play, pauseButton.Object());

    // While the mission map waits to load, the overlay fills and then goes with the scene.
    auto& loading = ui::Panel(hud, "LoadingPanel", ui::FullScreen, Style::Shade, true).Hidden();
    auto& overlay = loading.Add<LoadingAd>();
    loading.Add<HoldsBackKey>();
    ui::Label(loading, "Caption", ui::Centre({240, 300, 800, 60}), "Back to the mission map...", 40,
              Style::Ink);
    auto& track = ui::Panel(loading, "LoadingTrack", ui::Centre({340, 400, 600, 24}), Style::Track);
    overlay.loadingBar = ui::Bar(track, "loadingBar", {0, 0, 600, 24}, Style::Accent);
    overlay.Loadingpercent =
        ui::Label(loading, "Loadingpercent", ui::Centre({540, 440, 200, 50}), "0%", 30, Style::Ink);
    manager.LoadingPanel = loading;
}

}  // namespace

engine::SceneBuilder MissionBuilder(const Missions::Mission& mission) {
    return [mission](engine::Scene& scene) { BuildMission(scene, mission); };
}
