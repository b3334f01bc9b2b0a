#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "game/ads/Addss.h"
#include "game/data/SceneCatalogue.h"
#include "game/data/Teams.h"
#include "game/match/CustomController.h"
#include "game/play/MatchControls.h"
#include "game/play/MatchPlay.h"
#include "game/play/Shooter.h"
#include "game/play/Shootout.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/Common.h"
#include "game/scenes/CupEnd.h"
#include "game/scenes/FinalScore.h"
#include "game/scenes/HidesWhileShown.h"
#include "game/scenes/ModeLook.h"
#include "game/scenes/ModeOnly.h"
#include "game/scenes/Style.h"
#include "game/state/GameConstants.h"
#include "game/state/MenuArrival.h"
#include "game/tournament/SetupTeams.h"

namespace ui = engine::ui;

namespace {

constexpr engine::Color Chalk{235, 240, 235, 255};
constexpr engine::Color Net{235, 240, 235, 50};
constexpr engine::Color NetCord{235, 240, 235, 120};
constexpr engine::Color MapGrass{12, 58, 32, 235};
constexpr engine::Color MapChalk{235, 240, 235, 150};
// A figure's box on the pitch; the art is three fifths as wide as it is tall.
constexpr float FigureWidth = 72, FigureHeight = 120;

// The pitch seen from above, with its lines and goals, all on one panel that the match play
// moves under its camera.
engine::GameObject& Pitch(engine::GameObject& screen) {
    using namespace play::match;
    using engine::Vec2;
    const Vec2 size = play::OnPitchPanel(-play::PitchCorner);
    auto& pitch = ui::Panel(screen, "Pitch", {0, 0, size.x, size.y});
    // A rectangle of the panel between two points of the pitch.
    const auto area = [](Vec2 a, Vec2 b) {
        const Vec2 p = play::OnPitchPanel(a), q = play::OnPitchPanel(b);
        return engine::Rect{std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x),
                            std::abs(q.y - p.y)};
    };
    constexpr int Stripes = 8;
    const float stripe = 2 * HalfLength / Stripes;
    for (int i = 0; i < Stripes; ++i) {
        const float x = -HalfLength + stripe * static_cast<float>(i);
        ui::Panel(
            pitch, "Stripe" + std::to_string(i),
            area({x, -HalfWidth - play::PitchMargin}, {x + stripe, HalfWidth + play::PitchMargin}),
            i % 2 ? Style::Pitch : Style::PitchStripe);
    }
    const float line = 0.15f;
    const auto chalk = [&](std::string name, Vec2 a, Vec2 b) {
        ui::Panel(pitch, std::move(name), area(a, b), Chalk);
    };
    chalk("Touchline", {-HalfLength, -HalfWidth - line}, {HalfLength, -HalfWidth});
    chalk("Touchline2", {-HalfLength, HalfWidth}, {HalfLength, HalfWidth + line});
    chalk("GoalLine", {-HalfLength - line, -HalfWidth - line}, {-HalfLength, HalfWidth + line});
    chalk("GoalLine2", {HalfLength, -HalfWidth - line}, {HalfLength + line, HalfWidth + line});
    chalk("HalfwayLine", {-line / 2, -HalfWidth}, {line / 2, HalfWidth});
    chalk("CentreSpot", {-0.25f, -0.25f}, {0.25f, 0.25f});
    // The boxes in front of the goals, BoxDepth metres deep and twice BoxHalf across.
    constexpr float BoxDepth = 7, BoxHalf = 8;
    for (const float end : {-1.0f, 1.0f}) {
        const std::string name = end < 0 ? "Box" : "Box2";
        const float back = end * HalfLength, front = end * (HalfLength - BoxDepth);
        chalk(name, {back, -BoxHalf - line}, {front, -BoxHalf});
        chalk(name + "b", {back, BoxHalf}, {front, BoxHalf + line});
        chalk(name + "c", {front - line / 2, -BoxHalf}, {front + line / 2, BoxHalf});
    }
    // The goals behind the lines, seen from above: the net's mesh between its sides and back, the
    // two round posts on the goal line and the crossbar between them.
    constexpr float Mesh = 0.5f, Cord = 0.05f, Post = 0.22f, Bar = 0.2f;
    for (const float end : {-1.0f, 1.0f}) {
        const std::string name = end < 0 ? "Goal" : "Goal2";
        const float mouth = end * HalfLength, back = end * (HalfLength + GoalDepth);
        ui::Panel(pitch, name, area({mouth, -GoalHalfWidth}, {back, GoalHalfWidth}), Net);
        int cord = 0;
        for (float y = -GoalHalfWidth + Mesh; y < GoalHalfWidth - Cord; y += Mesh)
            ui::Panel(pitch, name + "Cord" + std::to_string(cord++),
                      area({mouth, y - Cord}, {back, y + Cord}), NetCord);
        for (float d = Mesh; d < GoalDepth - Cord; d += Mesh) {
            const float x = end * (HalfLength + d);
            ui::Panel(pitch, name + "Cord" + std::to_string(cord++),
                      area({x - Cord, -GoalHalfWidth}, {x + Cord, GoalHalfWidth}), NetCord);
        }
        chalk(name + "Side", {mouth, -GoalHalfWidth - line}, {back, -GoalHalfWidth});
        chalk(name + "Side2", {mouth, GoalHalfWidth}, {back, GoalHalfWidth + line});
        chalk(name + "Back", {back, -GoalHalfWidth}, {back - end * line, GoalHalfWidth});
        chalk(name + "Bar", {mouth - end * Bar / 2, -GoalHalfWidth},
              {mouth + end * Bar / 2, GoalHalfWidth});
        for (const float side : {-1.0f, 1.0f}) {
            const Vec2 at{mouth, side * GoalHalfWidth};
            ui::Picture(pitch, name + (side < 0 ? "Post" : "Post2"),
                        area(at - Vec2{Post, Post}, at + Vec2{Post, Post}), "disc", Chalk)
                .blocksPointer = false;
        }
    }
    return pitch;
}

// The players of a side (PlayersPerSide) in their kit, in a simple formation facing the other goal,
// keeper first; the match play moves them from there. Their bodies are numbered as the match play
// numbers its figures, the player's side first.
std::vector<engine::Ref<engine::GameObject>> Side(engine::GameObject& screen, const char* name,
                                                  const std::shared_ptr<engine::Material>& kit,
                                                  bool left) {
    std::vector<engine::Ref<engine::GameObject>> figures;
    // Tall enough to read on a phone: the man drawn in the figure stands some 105 pixels, more
    // than 48 of a small phone's 360 (its screen shows 2 pixels of the 720-high picture in one).
    const engine::Rect spots[] = {{90, 360, FigureWidth, FigureHeight},
                                  {280, 220, FigureWidth, FigureHeight},
                                  {280, 480, FigureWidth, FigureHeight},
                                  {470, 300, FigureWidth, FigureHeight},
                                  {470, 420, FigureWidth, FigureHeight}};
    int number = 0;
    for (engine::Rect spot : spots) {
        if (!left) spot.x = 1280 - spot.x - spot.w;
        const int body = number + (left ? 0 : play::match::PlayersPerSide);
        auto& figure =
            common::Figure(screen, std::string(name) + std::to_string(number++), spot, kit, body);
        // They stand ready until the play moves them.
        figure.Get<engine::Animation>()->SetEnabled(false);
        figures.emplace_back(figure);
    }
    return figures;
}

// The ball, the marker over the player the player steers, the score, the golden goal banner
// and the stick and the pass and shoot buttons, all under the match play that runs them.
play::MatchPlay& Play(engine::GameObject& screen,
                      const std::vector<engine::Ref<engine::GameObject>>& player,
                      const std::vector<engine::Ref<engine::GameObject>>& opponent) {
    auto& root = screen.AddChild("MatchPlay");
    // The controls read the player's hand before the play lays out the frame.
    auto& steering = root.Add<play::MatchControls>();
    auto& play = root.Add<play::MatchPlay>();
    steering.match = play;
    for (std::size_t i = 0; i < player.size(); ++i) {
        play.figures[i] = player[i];
        play.figures[i + play::match::PlayersPerSide] = opponent[i];
    }
    auto& ball = ui::Picture(root, "Ball", {627, 347, 26, 26}, {"Ball0", "ball"});
    ball.blocksPointer = false;
    play.ball = ball.Object().SetTag("Ball");
    auto& marker = ui::Picture(root, "Marker", {0, 0, 28, 28}, "disc", Style::Accent);
    marker.blocksPointer = false;
    play.marker = marker.Object();
    auto& score =
        ui::Picture(root, "ScoreBoard", ui::Top({452, 14, 180, 76}), "panel", Style::Card);
    score.blocksPointer = false;
    play.score = ui::Label(score.Object(), "Score", {0, 0, 180, 76}, "0 - 0", 44, Style::Ink);
    auto& golden =
        ui::Picture(root, "GoldenGoalBanner", ui::Top({430, 96, 420, 64}), "panel", Style::Card);
    golden.blocksPointer = false;
    ui::Label(golden.Object(), "GoldenGoal", {10, 0, 280, 64}, "Golden goal", 36, Style::Accent);
    play.goldenGoalTime =
        ui::Label(golden.Object(), "GoldenGoalTime", {290, 0, 110, 64}, "2:00", 36, Style::Ink);
    play.goldenGoal = golden.Object().Hidden();
    // A goal: the banner in the scoring side's shirt, saying who scored, and the crowd.
    auto& banner =
        ui::Picture(root, "GoalBanner", ui::Centre({320, 250, 640, 200}), "panel", Style::Accent);
    banner.blocksPointer = false;
    ui::Label(banner.Object(), "GoalTitle", {0, 8, 640, 120}, "GOAL!", 96, Style::Ink);
    play.goalScorer = ui::Label(banner.Object(), "GoalScorer", {20, 128, 600, 60},
                                "Maple Cross No. 5, 12'", 36, Style::Ink);
    play.goalBanner = banner.Object().Hidden();
    play.goalSound = ui::Sound(root, "GoalSound", "goal");
    // The stick in the corner for the left thumb, the pass and shoot buttons for the right.
    auto& controls = ui::Panel(root, "Controls", ui::FullScreen);
    play.controls = controls;
    auto& stick = ui::Picture(controls, "Stick", ui::BottomLeft({32, 504, 200, 200}), "disc",
                              {20, 30, 40, 110});
    steering.stick = stick.Object();
    auto& knob =
        ui::Picture(stick.Object(), "Knob", {60, 60, 80, 80}, "disc", {240, 240, 240, 170});
    knob.blocksPointer = false;
    steering.stickKnob = knob.Object();
    steering.passControl =
        ui::PushButton(controls, "MatchPlay.Pass", ui::BottomRight({894, 592, 170, 112}), "Pass")
            .OnClick(play, &play::MatchPlay::Pass)
            .Object();
    steering.shootControl =
        ui::PushButton(controls, "MatchPlay.Shoot", ui::BottomRight({1080, 592, 180, 112}), "Shoot",
                       Style::Go)
            .OnClick(play, &play::MatchPlay::Shoot)
            .Object();
    // The goal's replay: its caption, and over everything a control that a tap anywhere on the
    // screen presses to end it.
    auto& replay = ui::Panel(root, "ReplayShown", ui::FullScreen);
    auto& caption = ui::Picture(replay, "ReplayCaption", {440, 104, 400, 96}, "panel", Style::Card);
    caption.blocksPointer = false;
    ui::Label(caption.Object(), "ReplayTitle", {0, 4, 400, 50}, "Replay", 40, Style::Accent);
    ui::Label(caption.Object(), "ReplaySkip", {0, 52, 400, 40}, "Tap to skip", 26, Style::Ink);
    steering.skipControl =
        ui::Panel(replay, "MatchPlay.SkipReplay", ui::FullScreen, {0, 0, 0, 0}, true)
            .Add<engine::Button>()
            .OnClick(play, &play::MatchPlay::SkipReplay)
            .Object();
    play.replayShown = replay.Hidden();
    return play;
}

// The small map of the whole pitch in the top corner: a dot for every man and for the ball,
// and a frame round what the camera sees.
void Map(engine::GameObject& screen, play::MatchPlay& play) {
    using namespace play::match;
    auto& map = ui::Picture(screen, "MiniMap", ui::TopRight(play::MapRect), "panel", Style::Card);
    map.blocksPointer = false;
    constexpr float Inset = 4;
    const float w = play::MapRect.w - 2 * Inset, h = play::MapRect.h - 2 * Inset;
    auto& field = ui::Panel(map.Object(), "MapPitch", {Inset, Inset, w, h}, MapChalk);
    ui::Panel(field, "MapGrass", {1, 1, w - 2, h - 2}, MapGrass);
    ui::Panel(field, "MapHalfway", {w / 2 - 0.5f, 0, 1, h}, MapChalk);
    play.mapView = ui::Panel(map.Object(), "MapView", {}, {255, 255, 255, 40});
    for (int i = 0; i < PlayerCount; ++i) {
        auto& dot = ui::Picture(map.Object(), "MapMen" + std::to_string(i), {}, "disc");
        dot.blocksPointer = false;
        play.mapMen[i] = dot;
    }
    auto& ball = ui::Picture(map.Object(), "MapBall", {}, "disc", Chalk);
    ball.blocksPointer = false;
    play.mapBall = ball.Object();
}

// The penalty shoot-out: the stadium, the goal and its keeper seen from behind the kicker as in
// the missions, the aim guide of the swipe, and the count of the kicks taken and scored. Hidden
// until it begins.
play::Shootout& ShootoutView(engine::GameObject& screen) {
    auto& panel = ui::Panel(screen, "Shootout", ui::FullScreen, Style::Pitch, true);
    auto& out = panel.Add<play::Shootout>();
    ShootingPitch(panel, out.view, out, play::Shootout::Layout());
    out.cheer = ui::Sound(panel, "Cheer", "goal").Object();
    out.kickSound = ui::Sound(panel, "Strike", "kick").Object();

    // The count: a row a side, its name, a mark for each kick before sudden death and the
    // penalty score.
    auto& card =
        ui::Picture(panel, "Penalties", ui::Top({330, 104, 620, 120}), "panel", Style::Card);
    for (int side = 0; side < 2; ++side) {
        const float y = 10 + 52 * static_cast<float>(side);
        auto& name = ui::Label(card.Object(), "Names" + std::to_string(side), {16, y, 250, 48}, "",
                               28, Style::Ink);
        name.align = engine::Text::Align::Left;
        out.names[side] = name;
        for (int k = 0; k < play::PenaltiesEach; ++k)
            out.marks[side][k] = ui::Picture(
                card.Object(), "Marks" + std::to_string(side) + "_" + std::to_string(k),
                {270 + 42 * static_cast<float>(k), y + 8, 32, 32}, "disc", Style::Muted);
    }
    out.tallyText =
        ui::Label(card.Object(), "PenaltyScore", {480, 0, 140, 120}, "0 - 0", 44, Style::Accent);
    out.kickerText =
        ui::Label(panel, "WhoseKick", ui::Bottom({340, 650, 600, 50}), "", 34, Style::Ink);
    out.resultText =
        ui::Label(panel, "KickResult", ui::Top({340, 430, 600, 80}), "", 60, Style::Accent);
    panel.Hidden();
    return out;
}

// A result dialog: home, and the way on. After a quick match that is the same match again or
// the next one; in the cup it is the cup itself, back in the menu scene (where Replay leads in the
// cup): the bracket at the new stage after a win, the team choice of a new cup after a defeat,
// which has ended the cup and says at which stage.
engine::GameObject& Dialog(engine::GameObject& hud, const char* name, const char* title,
                           CustomController& match, bool won) {
    auto& card = common::Dialog(hud, name, {320, 100, 640, 520}, title);
    ui::Picture(card, "Trophy", {290, 86, 60, 60}, won ? "trophy" : "star",
                won ? engine::Color{} : Style::Muted);
    // The score, who scored when, and the coins.
    auto& lines = card.Add<FinalScore>();
    lines.text = ui::Label(card, "FinalScore", {40, 148, 560, 40}, "", 30, Style::Accent);
    lines.scorers = ui::Label(card, "Scorers", {40, 192, 560, 64}, "", 24, Style::Ink);
    lines.coins = ui::Label(card, "Coins", {40, 258, 560, 36}, "", 26, Style::Accent);
    // The end of a match is a natural break: leaving it may show an interstitial.
    auto& advert = card.AddChild("Addss").Add<Addss>();
    // Two controls share the row (home and the way on), or three after a quick match won.
    const float row = 370;
    const engine::Rect left{100, row, 210, 96}, right{330, row, 210, 96};
    const engine::Rect first{24, row, 184, 96}, second{228, row, 184, 96}, third{432, row, 184, 96};
    auto& home =
        ui::PushButton(card, "CustomController.Home", won ? first : left, "Home", Style::Quiet);
    home.OnClick(advert, &Addss::adss).Then(match, &CustomController::Home);
    auto& replay = ui::PushButton(card, "CustomController.Replay", won ? second : right, "Replay",
                                  won ? Style::Action : Style::Go);
    replay.OnClick(advert, &Addss::adss)
        .Then([&match, won] {
            if (LevelManager::Instance().Mode != 0) {
                // A new cup starts from the team choice: nothing of the lost one is left behind.
                if (!won) match.ResetValues();
                MenuArrival::openCup = true;
            }
        })
        .Then(match, &CustomController::Replay);
    auto& look = replay.Object().Add<ModeLook>();
    look.quickMatch.label = "Replay";
    look.cup.label = won ? "Next round" : "New cup";
    if (won) {
        look.quickMatch.place = second;
        look.cup.place = right;
        auto& homeLook = home.Object().Add<ModeLook>();
        homeLook.quickMatch.place = first;
        homeLook.cup.place = left;
        auto& next = ui::PushButton(card, "CustomController.Next", third, "Next", Style::Go);
        next.OnClick(advert, &Addss::adss).Then(match, &CustomController::Next);
        next.Object().Add<ModeOnly>().tournament = false;
    } else {
        auto& end = ui::Label(card, "CupEnd", {40, 298, 560, 50}, "", 24, Style::Ink);
        end.Object().Add<ModeOnly>().tournament = true;
        hud.Add<CupEnd>().text = end;
    }
    return *card.Parent();
}

}  // namespace

play::MatchPlay& MatchPitch(engine::GameObject& screen,
                            const std::shared_ptr<engine::Material>& playerKit,
                            const std::shared_ptr<engine::Material>& opponentKit) {
    auto& pitch = Pitch(screen);
    // The ring under the feet of the man the player steers, drawn before the figures so that he
    // stands in it.
    auto& ring = ui::Picture(screen, "MarkerRing", {0, 0, 84, 34}, "ring", Style::Accent);
    ring.blocksPointer = false;
    const auto player = Side(screen, "Player", playerKit, true);
    const auto opponent = Side(screen, "Opponent", opponentKit, false);
    auto& play = Play(screen, player, opponent);
    play.pitch = pitch;
    play.markerRing = ring.Object();
    Map(screen, play);
    return play;
}

void BuildMatchScreen(engine::GameObject& screen, engine::GameObject& sound, bool matchDialogs) {
    auto& hud = ui::Panel(screen, "CustomController", ui::FullScreen);
    auto& match = hud.Add<CustomController>();
    match.ButtonClickSound = sound;
    auto& clock =
        ui::Picture(hud, "Clock", ui::Top({648, 14, 180, 76}), "panel", Style::Card).Object();
    match.TimeText = ui::Label(clock, "TimeText", {0, 0, 180, 76}, "5:00", 44, Style::Ink);
    auto& last = ui::Sound(hud, "LastSound", "countdown");
    last.Play();
    match.LastSound = last.Object();
    auto& pauseButton = ui::PushButton(hud, "CustomController.Pause",
                                       ui::TopRight({1168, 12, 96, 96}), "", Style::Quiet);
    pauseButton.OnClick(match, &CustomController::Pause);
    ui::Picture(pauseButton.Object(), "Icon", {24, 24, 48, 48}, "pause");
    // Besides its click, the rate button takes the player to the game's rating page.
    ui::PushButton(hud, "CustomController.RateUsClick", ui::TopLeft({20, 12, 170, 96}), "Rate us",
                   Style::Quiet)
        .OnClick(match, &CustomController::RateUsClick)
        .Then([&match] { match.Game().OpenLink(GameConstants::rateUS); });

    auto& pause = common::Dialog(hud, "PauseDialogue", {440, 180, 400, 360}, "Paused");
    match.PauseDialogue = pause.Parent()->Hidden();
    ui::PushButton(pause, "CustomController.Resume", {100, 100, 200, 96}, "Resume", Style::Go)
        .OnClick(match, &CustomController::Resume);
    ui::PushButton(pause, "CustomController.Home", {100, 212, 200, 96}, "Home", Style::Quiet)
        .OnClick(match, &CustomController::Home);
    if (!matchDialogs) return;
    match.WinDialogue = Dialog(hud, "WinDialogue", "You won!", match, true).Hidden();
    match.DefeatDialogue = Dialog(hud, "DefeatDialogue", "You lost", match, false).Hidden();
    // Once the result is on screen there is nothing left to pause.
    for (const auto& result : {match.WinDialogue, match.DefeatDialogue})
        result->Add<HidesWhileShown>().target = pauseButton.Object();
}

// The match scene: the pitch, both teams in their kits, the match screen and the kick-off panel
// with both flags, which holds the match until the player starts it.
void BuildMatch(engine::Scene& scene) {
    auto& screen = ui::Screen(scene, std::string(SceneCatalogue::Match.name), Style::Pitch);
    auto& sound = common::ClickSound(screen);

    auto& setup = screen.AddChild("SetupTeams").Add<SetupTeams>();
    setup.ButtonClickSound = sound;
    setup.PlayerTeamMaterial = std::make_shared<engine::Material>("Player team");
    setup.OpponentTeamMaterial = std::make_shared<engine::Material>("Opponent team");
    for (const Team& team : Teams()) {
        setup.Textures.emplace_back(std::string(team.name), "kit");
        setup.Flags.emplace_back(std::string(team.name), "flag");
    }
    auto& play = MatchPitch(screen, setup.PlayerTeamMaterial, setup.OpponentTeamMaterial);
    setup.match = play;
    play.shootout = ShootoutView(screen);

    BuildMatchScreen(screen, sound);
    auto& controller = *screen.FindChild("CustomController")->Get<CustomController>();
    controller.match = play;
    setup.controller = controller;
    // The match clock has run out by the shoot-out: the count of the kicks takes its place.
    play.shootout->Object().Add<HidesWhileShown>().target =
        *screen.FindChild("CustomController")->FindChild("Clock");

    // The cup won: the trophy, the champions' flag and name, and the prize.
    auto& champion = common::Dialog(screen, "ChampionScreen", {290, 90, 700, 540}, "Champions!");
    setup.champion = champion.Parent()->Hidden();
    champion.Parent()->Add<HidesWhileShown>().target =
        *screen.FindChild("CustomController")->FindChild("CustomController.Pause");
    ui::Picture(champion, "Trophy", {315, 86, 70, 70}, "trophy");
    auto& championFlag = ui::Picture(champion, "ChampionFlag", {295, 158, 110, 72}, {});
    championFlag.fillWhenEmpty = false;
    setup.championFlag = championFlag;
    setup.championTeam =
        ui::Label(champion, "ChampionTeam", {100, 234, 500, 44}, "", 36, Style::Ink);
    // The final's score and scorers, and the prize with the balance it makes.
    auto& final = champion.Add<FinalScore>();
    final.text = ui::Label(champion, "FinalScore", {40, 278, 620, 38}, "", 26, Style::Accent);
    final.scorers = ui::Label(champion, "Scorers", {40, 316, 620, 36}, "", 24, Style::Ink);
    final.coins = ui::Label(champion, "Prize", {40, 354, 620, 40}, "", 28, Style::Accent);
    ui::PushButton(champion, "CustomController.Home", {250, 404, 200, 96}, "Home", Style::Go)
        .OnClick(controller, &CustomController::Home);

    auto& kickoff = common::Dialog(screen, "StartPanel", {240, 130, 800, 460}, "Kick-off");
    setup.StartPanel = *kickoff.Parent();
    auto flag = [&](const char* name, float x) {
        auto& image = ui::Picture(kickoff, name, {x, 100, 240, 160}, {});
        image.fillWhenEmpty = false;
        return engine::Ref<engine::GameObject>(image.Object());
    };
    setup.MyTeam = flag("MyTeam", 100);
    setup.Opponent = flag("Opponent", 460);
    play.myTeamCaption = ui::Label(kickoff, "MyTeamName", {100, 262, 240, 60}, "", 24, Style::Ink);
    play.opponentCaption =
        ui::Label(kickoff, "OpponentName", {460, 262, 240, 60}, "", 24, Style::Ink);
    ui::Label(kickoff, "Versus", {340, 150, 120, 60}, "vs", 44, Style::Accent);
    ui::PushButton(kickoff, "SetupTeams.StartMatch", {280, 330, 240, 96}, "Start", Style::Go)
        .OnClick(setup, &SetupTeams::StartMatch);
}
