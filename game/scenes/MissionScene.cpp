#include "game/ads/Addss.h"
#include "game/core/LoadingAd.h"
#include "game/match/FootballGameManager.h"
#include "game/match/GoalCount.h"
#include "game/menus/MainMenuAR.h"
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

struct MissionBrief {
    const char* title;
    const char* task;
};

// What each mission asks of the player, in mission order.
constexpr MissionBrief Briefs[] = {
    {"Open goal", "An empty net. Put four past the line."},
    {"Far post", "A longer shot from an angle."},
    {"The wall", "Beat the wall: go round it or over it."},
    {"Jumping wall", "A wider wall that jumps when you shoot."},
    {"The keeper", "A goalkeeper guards the net."},
    {"Quick keeper", "A quicker keeper, and a tighter angle."},
    {"Wall and keeper", "The wall and the keeper together."},
};

// The pitch seen from behind the ball: sky, grass in stripes up to the goal and the lines across
// it. The play lays them out each frame from where its camera stands.
void Pitch(engine::GameObject& screen, play::MissionPlay& play) {
    play.sky = ui::Panel(screen, "Sky", {0, 0, 1280, 180}, {120, 170, 220, 255});
    for (int stripe = 0; stripe < 6; ++stripe)
        play.stripes.push_back(ui::Panel(screen, "Stripe" + std::to_string(stripe),
                                         {0, 180 + 90.0f * static_cast<float>(stripe), 1280, 90},
                                         stripe % 2 ? Style::Pitch : Style::PitchStripe));
    constexpr engine::Color chalk{235, 240, 235, 255};
    play.goalLine = ui::Panel(screen, "GoalLine", {0, 330, 1280, 4}, chalk);
    play.sixYardLine = ui::Panel(screen, "SixYardLine", {}, chalk);
    play.boxLine = ui::Panel(screen, "BoxLine", {}, chalk);
    play.penaltySpot = ui::Panel(screen, "PenaltySpot", {}, chalk);
}

// The goal: two posts, the bar and the net behind. The goal object carries the goal counter.
engine::GameObject& Goal(engine::GameObject& screen, play::MissionPlay& play) {
    auto& goal = ui::Panel(screen, "Goal", {400, 150, 480, 184});
    goal.Add<GoalCount>();
    auto& net = ui::Panel(goal, "Net", {10, 10, 460, 174}, {230, 235, 240, 60});
    for (int i = 0; i < 15; ++i)
        play.netMesh.push_back(
            ui::Panel(net, "NetMesh" + std::to_string(i), {}, {240, 244, 248, 110}));
    constexpr engine::Color white{250, 250, 250, 255};
    play.bar = ui::Panel(goal, "Bar", {0, 0, 480, 12}, white);
    play.leftPost = ui::Panel(goal, "LeftPost", {0, 0, 12, 184}, white);
    play.rightPost = ui::Panel(goal, "RightPost", {468, 0, 12, 184}, white);
    play.goal = goal;
    play.net = net;
    return goal;
}

void BuildMission(engine::Scene& scene, int number) {
    const MissionBrief& brief = Briefs[number - 1];
    auto& screen =
        ui::Screen(scene, std::string(MainMenuAR::MissionScenes[number - 1]), Style::Pitch);
    auto& play = screen.Add<play::MissionPlay>(number);
    Pitch(screen, play);
    play.shadow = ui::Picture(screen, "BallShadow", {}, {"Ball0", "ball"}, {0, 0, 0, 100}).Object();
    Goal(screen, play);
    // The ball is drawn three times over, at three depths, and shows at the one it has reached:
    // behind the keeper once past him, behind the wall once past it, in front of both before.
    const engine::Sprite ballSprite{"Ball0", "ball"};
    play.ballBehindKeeper = ui::Picture(screen, "BallBehindKeeper", {}, ballSprite).Object();
    if (play::SetupFor(number).keeper)
        play.keeper = ui::Picture(screen, "Keeper", {}, {"Goldhaven", "figure"}).Object();
    play.ballBehindWall = ui::Picture(screen, "BallBehindWall", {}, ballSprite).Object();
    for (int i = 0; i < play::SetupFor(number).defenders; ++i)
        play.defenders.push_back(
            ui::Picture(screen, "Defender" + std::to_string(i), {}, {"Emberfield", "figure"})
                .Object());
    play.ball = ui::Picture(screen, "Ball", {600, 560, 80, 80}, ballSprite).Object().SetTag("Ball");
    auto& shooter = screen.Add<play::Shooter>();
    shooter.play = play;
    for (int i = 0; i < 14; ++i) {
        auto& dot =
            ui::Picture(screen, "AimDot" + std::to_string(i), {}, ballSprite, {255, 255, 255, 200});
        dot.blocksPointer = false;
        shooter.dots.push_back(dot.Object());
    }

    auto& hud = ui::Panel(screen, "FootballGameManager", ui::FullScreen);
    hud.SetTag("Manager");
    auto& manager = hud.Add<FootballGameManager>();
    auto& banner = ui::Picture(hud, "Brief", {20, 20, 640, 110}, "panel", Style::Card).Object();
    ui::Label(banner, "Mission", {20, 8, 600, 50},
              "Mission " + std::to_string(number) + ": " + brief.title, 34, Style::Accent)
        .align = engine::Text::Align::Left;
    ui::Label(banner, "Task", {20, 60, 600, 40}, brief.task, 24, Style::Ink).align =
        engine::Text::Align::Left;
    auto& score = ui::Picture(hud, "Score", {1000, 20, 170, 110}, "panel", Style::Card).Object();
    ui::Label(score, "GoalsLabel", {0, 6, 170, 36}, "Goals", 24, Style::Muted);
    manager.CollistionCountText =
        ui::Label(score, "CollistionCountText", {0, 40, 110, 64}, "0", 52, Style::Accent);
    ui::Label(score, "OutOf", {96, 52, 70, 44}, "/ 4", 30, Style::Muted);
    play.result = ui::Label(hud, "ShotResult", {340, 150, 600, 70}, "", 52, Style::Accent);
    auto& pauseButton =
        ui::PushButton(hud, "FootballGameManager.Pause", {1185, 20, 80, 80}, "", Style::Quiet);
    pauseButton.OnClick(manager, &FootballGameManager::Pause);
    ui::Picture(pauseButton.Object(), "Icon", {20, 20, 40, 40}, "pause");

    if (number == 1) {
        // The first mission shows where to start: the hand points at the ball for a moment.
        auto& tutorial = screen.AddChild("Tutriol");
        auto& hint = tutorial.Add<Tutriol>();
        hint.Hand = ui::Picture(screen, "Hand", {650, 600, 90, 100}, "hand").Object().Hidden();
    }

    auto& pause = common::Dialog(hud, "LevelPausePanel", {440, 150, 400, 420}, "Paused");
    manager.LevelPausePanel = pause.Parent()->Hidden();
    ui::PushButton(pause, "FootballGameManager.Resume", {80, 100, 240, 80}, "Resume", Style::Go)
        .OnClick(manager, &FootballGameManager::Resume);
    ui::PushButton(pause, "FootballGameManager.Restart", {80, 200, 240, 70}, "Restart",
                   Style::Quiet)
        .OnClick(manager, &FootballGameManager::Restart);
    // The way out of a mission the player cannot clear: the map, after its loading pause.
    ui::PushButton(pause, "FootballGameManager.Menu", {80, 290, 240, 70}, "Mission map",
                   Style::Quiet)
        .OnClick(manager, &FootballGameManager::Menu);

    // Leaving a cleared mission is a natural break: an interstitial may show there.
    auto& advert = hud.AddChild("Addss").Add<Addss>();
    auto& clear = common::Dialog(hud, "LevelClearPanel", {340, 110, 600, 500}, "Mission cleared!");
    manager.LevelClearPanel = clear.Parent()->Hidden();
    clear.Parent()->Add<HidesWhileShown>().target = pauseButton.Object();
    ui::Picture(clear, "Trophy", {250, 80, 100, 100}, "trophy");
    ui::Picture(clear, "Coin", {210, 196, 50, 50}, "coin");
    ui::Label(clear, "Reward", {270, 196, 160, 50}, "+70", 40, Style::Accent).align =
        engine::Text::Align::Left;
    ui::PushButton(clear, "FootballGameManager.Next", {40, 290, 250, 80}, "Next mission", Style::Go)
        .OnClick(manager, &FootballGameManager::Next)
        .Then(advert, &Addss::adss);
    ui::PushButton(clear, "FootballGameManager.Menu", {310, 290, 250, 80}, "Mission map")
        .OnClick(manager, &FootballGameManager::Menu)
        .Then(advert, &Addss::adss);
    ui::PushButton(clear, "FootballGameManager.Restart", {175, 380, 250, 60}, "Play again",
                   Style::Quiet)
        .OnClick(manager, &FootballGameManager::Restart);

    // Four seconds before the map loads: the overlay fills and then goes with the scene.
    auto& loading = ui::Panel(hud, "LoadingPanel", ui::FullScreen, Style::Shade, true).Hidden();
    auto& overlay = loading.Add<LoadingAd>();
    loading.Add<HoldsBackKey>();
    ui::Label(loading, "Caption", {240, 300, 800, 60}, "Back to the mission map...", 40,
              Style::Ink);
    auto& track = ui::Panel(loading, "LoadingTrack", {340, 400, 600, 24}, Style::Track);
    overlay.loadingBar = ui::Bar(track, "loadingBar", {0, 0, 600, 24}, Style::Accent);
    overlay.Loadingpercent =
        ui::Label(loading, "Loadingpercent", {540, 440, 200, 50}, "0%", 30, Style::Ink);
    manager.LoadingPanel = loading;
}

}  // namespace

engine::SceneBuilder MissionBuilder(int number) {
    return [number](engine::Scene& scene) { BuildMission(scene, number); };
}
