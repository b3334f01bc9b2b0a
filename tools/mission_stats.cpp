// How hard each shooting mission is for a new player. A novice plays every mission from the map
// to the fourth goal, under many seeds, and the kicks each clear took are printed (mean, spread,
// fewest and most). Three novices: the shot novice takes the console's `shoot`; the swipe novice
// reads the console's `layout` and swipes with `swipe` as a finger does, at a point of the goal's
// mouth away from the keeper; the middle novice swipes near the middle of the goal without
// reading where the keeper or the wall stand. For the shot novice the best single aim is then
// searched for: one fixed shot taken from every spot the mission draws, without any scatter; a
// mission that one aim always beats can be cleared without judgement. For tuning; not shipped.
//   mission_stats [shot|swipe|middle] [SEEDS [MISSION [FIELD=VALUE ...]]]
// A field of the mission's layout given on the command line (minX, maxX, minY, maxY, bothSides,
// defenders, wallJumps, wallShift, keeper, reaction, speed, reach, halfWidth, readsBend,
// diveBoost, cheat, guesses) replaces
// the table's, for trying a change before it goes into the table.
//
// The shot novice and the swipe novice mean the same: a point of the goal's mouth away from the
// keeper as he is drawn, low or high, and high over a wall whose picture stands in the line. The
// shot novice takes it with the keys and misses it as far at the goal as a swipe misses it on the
// screen: the line by most of a metre (now and then by three), the height by a third of a metre
// and the power by a tenth.
//
// The swipe novices miss their point on the screen by the same spread in screen units: the goal
// is drawn 600 pixels wide for its 7.32 metres, so most swipes end about 66 pixels to one side of
// the point meant, one in eight about 230, about 25 pixels above or below it, and last 0.12 to
// 0.32 seconds.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/Session.h"
#include "engine/Random.h"
#include "game/data/GameSettings.h"
#include "game/data/Missions.h"
#include "game/match/FootballGameManager.h"
#include "game/play/FreeKick.h"
#include "game/play/MissionPlay.h"
#include "game/scenes/BuildList.h"

namespace {

constexpr float Pi = 3.14159265f;
// A novice who has not cleared a mission after this many kicks gives up; counted as this many.
constexpr int GiveUp = 80;

// The spread of real swipes around the shot that was meant, read from swipes in the window, as
// the shot novice misses with the keys: as far at the goal as a swipe misses on the screen, and
// with as much spread of power. The keys add no curve he did not ask for.
struct Scatter {
    float across = 0.8f;         // metres at the goal line, most shots
    float blunder = 0.12f;       // the share of shots that miss the line by far
    float blunderAcross = 2.8f;  // metres at the goal line, those shots
    float up = 0.3f;             // metres above or below the point meant at the goal line
    float power = 0.12f;
};

// The same spread on the screen, in canvas pixels and seconds, for the novices who swipe.
struct ScreenScatter {
    float across = 66;
    float blunder = 0.12f;
    float blunderAcross = 230;
    float up = 25;
    float fastest = 0.12f, slowest = 0.32f;
};

float Normal(engine::Random& random) {
    // Box-Muller from two uniform draws; 1e-6 keeps the logarithm finite.
    const float u = std::max(random.Range(0.0f, 1.0f), 1e-6f), v = random.Range(0.0f, 1.0f);
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * Pi * v);
}

// The angle of a shot from (x, y) at the point `tx` of the goal line, from the middle of the goal.
float AngleAt(float x, float y, float tx) {
    return (std::atan2(tx - x, -y) - std::atan2(-x, -y)) * 180 / Pi;
}

// Where a shot would be, on an empty pitch, as it reaches `distance` metres from the ball along
// its line, and as it crosses the goal line.
struct Flight {
    float atWall = 0, atWallSide = 0, atLine = 0;
};
Flight FlightOf(float x, float y, const play::Shot& shot) {
    const auto path = play::ShotPhysics::Predict(x, y, shot, 240);
    Flight flight{.atWall = -1, .atWallSide = 0, .atLine = -1};
    const float distance = std::hypot(x, y);
    const float ux = -x / distance, uy = -y / distance;
    for (const play::BallState& b : path) {
        const float along = (b.x - x) * ux + (b.y - y) * uy;
        if (flight.atWall < 0 && along >= play::Wall::Distance) {
            flight.atWall = b.z;
            flight.atWallSide = (b.x - x) * uy - (b.y - y) * ux;
        }
        if (b.y >= 0) {
            flight.atLine = b.z;
            break;
        }
    }
    return flight;
}

play::Shot Swiped(play::Shot shot, float distance, const Scatter& scatter, engine::Random& random) {
    const bool blunder = random.Range(0.0f, 1.0f) < scatter.blunder;
    const float across = Normal(random) * (blunder ? scatter.blunderAcross : scatter.across);
    shot.angle += std::atan2(across, distance) * 180 / Pi;
    shot.power = std::clamp(shot.power + Normal(random) * scatter.power, 0.0f, 1.0f);
    return shot;
}

enum class Novice { Shot, Swipe, Middle };

// The shooting play's pictures as the console's `layout` lists them: "image NAME at X Y W H".
std::map<std::string, engine::Rect> Pictures(Console& console, std::ostringstream& out) {
    out.str("");
    console.Execute("layout");
    std::map<std::string, engine::Rect> pictures;
    std::istringstream lines(out.str());
    std::string word, name, at;
    while (lines >> word) {
        if (word != "image") continue;
        engine::Rect rect;
        if (lines >> name >> at >> rect.x >> rect.y >> rect.w >> rect.h) pictures[name] = rect;
    }
    return pictures;
}

// Whether the straight line from (x0, y0) to (x1, y1) crosses `rect`.
bool Crosses(float x0, float y0, float x1, float y1, const engine::Rect& rect) {
    for (int i = 0; i <= 40; ++i) {
        const float f = static_cast<float>(i) / 40;
        const float x = x0 + (x1 - x0) * f, y = y0 + (y1 - y0) * f;
        if (x >= rect.x && x <= rect.x + rect.w && y >= rect.y && y <= rect.y + rect.h) return true;
    }
    return false;
}

// The point of the goal's mouth a novice means, on the screen, from the ball's picture. The
// shot and the swipe novice read the scene alike: the side away from the keeper as he is drawn,
// low or high, and high over a wall whose picture stands in the line. The middle novice aims near
// the middle, anywhere up the goal, whatever stands there.
struct Intent {
    float bx = 0, by = 0;  // the ball's middle
    float tx = 0, ty = 0;  // the point meant
    engine::Rect goal;
};
bool Means(Novice novice, const std::map<std::string, engine::Rect>& pictures, engine::Random& hand,
           Intent& intent) {
    const auto ballAt = pictures.find("Ball"), goalAt = pictures.find("Goal");
    if (ballAt == pictures.end() || goalAt == pictures.end()) return false;
    const engine::Rect ball = ballAt->second, goal = goalAt->second;
    const float bx = ball.x + ball.w / 2, by = ball.y + ball.h / 2;
    float tx = goal.x + goal.w / 2, ty = goal.y + goal.h / 2;
    if (novice == Novice::Middle) {
        tx += Normal(hand) * 0.08f * goal.w;
        ty = goal.y + goal.h * hand.Range(0.3f, 0.7f);
    } else {
        if (const auto keeper = pictures.find("Keeper"); keeper != pictures.end()) {
            const float middle = keeper->second.x + keeper->second.w / 2;
            const float in = hand.Range(0.08f, 0.25f) * goal.w;
            tx = middle < goal.x + goal.w / 2 ? goal.x + goal.w - in : goal.x + in;
        } else {
            tx = goal.x + goal.w * hand.Range(0.15f, 0.85f);
        }
        ty = goal.y +
             goal.h * (hand.Range(0, 2) == 0 ? hand.Range(0.65f, 0.85f) : hand.Range(0.15f, 0.35f));
        if (const auto wall = pictures.find("Wall");
            wall != pictures.end() && Crosses(bx, by, tx, ty, wall->second))
            ty = goal.y + goal.h * hand.Range(0.05f, 0.2f);
    }
    intent = {bx, by, tx, ty, goal};
    return true;
}

// The swipe a novice makes at the point he means, as a console line: from the ball to that
// point, missed by a person's scatter on the screen.
std::string SwipeLine(const Intent& intent, engine::Random& hand) {
    const ScreenScatter scatter;
    const bool blunder = hand.Range(0.0f, 1.0f) < scatter.blunder;
    const float ex =
        std::clamp(intent.tx + Normal(hand) * (blunder ? scatter.blunderAcross : scatter.across),
                   0.0f, 1280.0f);
    const float ey = std::clamp(intent.ty + Normal(hand) * scatter.up, 0.0f, 720.0f);
    const float ms = 1000 * hand.Range(scatter.fastest, scatter.slowest);
    char line[96];
    std::snprintf(line, sizeof line, "swipe %.1f %.1f %.1f %.1f %.0f",
                  static_cast<double>(intent.bx), static_cast<double>(intent.by),
                  static_cast<double>(ex), static_cast<double>(ey), static_cast<double>(ms));
    return line;
}

// The shot with the keys that goes at the point meant from the ball at (x, y): the line at it,
// firm, and lifted to cross the goal line at its height.
play::Shot Keyed(const Intent& intent, float x, float y, float high) {
    const engine::Rect& goal = intent.goal;
    const float across = ((intent.tx - goal.x) / goal.w - 0.5f) * 2 * play::GoalHalfWidth;
    const float height = (goal.y + goal.h - intent.ty) / goal.h * play::BarHeight + high;
    play::Shot shot{.angle = AngleAt(x, y, across), .power = 0.9f, .lift = 0, .curve = 0};
    for (float lift = 0; lift <= 1.0f; lift += 0.02f) {
        shot.lift = lift;
        if (FlightOf(x, y, shot).atLine >= height) break;
    }
    return shot;
}

// One novice's road through mission `number`: the kicks it took to clear it.
int Clear(const GameSettings& settings, Missions::Table missions, int number, std::uint64_t seed,
          Novice novice) {
    std::ostringstream out, err;
    Session session(
        std::make_unique<engine::MemoryStore>(), settings,
        {.seed = seed,
         .buildList =
             [missions](engine::SceneManager& scenes) { AddBuildListWith(scenes, missions); }},
        out);
    Console console(session, out, err);
    std::istringstream road(
        "set MaxLevel 6\nwait 12\nclick MainMenu.LoadNewMenu\nframes 1\n"
        "click MainMenuAR.OnMission_" +
        std::to_string(number) + "\nwait 8.3\n");
    if (console.Run(road) != 0) return -1;
    engine::Random hand(seed * 977 + static_cast<std::uint64_t>(number));
    const Scatter scatter;
    // Each kick takes some seconds of frames; a road that takes far longer than its kicks would
    // has gone wrong.
    for (int frames = 0; frames < GiveUp * 60 * 60; ++frames) {
        auto* manager = session.Game().FindFirst<FootballGameManager>();
        auto* play = session.Game().FindFirst<play::MissionPlay>();
        if (!manager || !play) return -1;
        if (manager->CollisionCount >= 4) return play->Kicks();
        if (play->Kicks() >= GiveUp) return GiveUp;
        if (!play->Ready()) {
            session.Frames(1);
            continue;
        }
        Intent intent;
        if (!Means(novice, Pictures(console, out), hand, intent)) return -1;
        std::string line;
        if (novice == Novice::Shot) {
            const play::BallState& ball = play->Physics().Ball();
            const float high = Normal(hand) * scatter.up;
            const play::Shot shot = Swiped(Keyed(intent, ball.x, ball.y, high),
                                           std::hypot(ball.x, ball.y), scatter, hand);
            char shoot[96];
            std::snprintf(shoot, sizeof shoot, "shoot %.3f %.3f %.3f %.3f", shot.angle, shot.power,
                          shot.lift, shot.curve);
            line = shoot;
        } else {
            line = SwipeLine(intent, hand);
        }
        if (!console.Execute(line)) return -1;
        session.Frames(1);
    }
    return GiveUp;
}

// The share of `spots` from which one fixed shot scores.
float Rate(const Missions::Layout& layout, const std::vector<play::FreeKick::Spot>& spots,
           const play::Shot& shot) {
    play::FreeKick kick(layout);
    int goals = 0;
    for (const auto& spot : spots) goals += kick.Play(spot, shot) == play::Outcome::Goal ? 1 : 0;
    return static_cast<float>(goals) / static_cast<float>(spots.size());
}

struct Best {
    play::Shot shot;
    float rate = -1;
};

// The fixed shot that scores from most of the mission's spots: a coarse search over every kind
// of shot, then a finer one around the best of it.
Best BestFixedAim(const Missions::Layout& layout, int spotCount) {
    engine::Random random(12345);
    std::vector<play::FreeKick::Spot> spots;
    for (int i = 0; i < spotCount; ++i) spots.push_back(play::FreeKick::DrawSpot(layout, random));
    Best best;
    for (float angle = -16; angle <= 16; angle += 2)
        for (float power = 0.4f; power <= 1.001f; power += 0.1f)
            for (float lift = 0; lift <= 1.001f; lift += 0.1f)
                for (float curve = -1; curve <= 1.001f; curve += 0.5f) {
                    const play::Shot shot{angle, power, lift, curve};
                    if (const float rate = Rate(layout, spots, shot); rate > best.rate)
                        best = {shot, rate};
                }
    for (int round = 0; round < 3; ++round) {
        const Best centre = best;
        const float step = 0.5f / static_cast<float>(round + 1);
        for (int da = -2; da <= 2; ++da)
            for (int dp = -2; dp <= 2; ++dp)
                for (int dl = -2; dl <= 2; ++dl)
                    for (int dc = -2; dc <= 2; ++dc) {
                        const play::Shot shot{
                            centre.shot.angle + static_cast<float>(da) * 2 * step,
                            std::clamp(centre.shot.power + static_cast<float>(dp) * 0.1f * step,
                                       0.0f, 1.0f),
                            std::clamp(centre.shot.lift + static_cast<float>(dl) * 0.1f * step,
                                       0.0f, 1.0f),
                            std::clamp(centre.shot.curve + static_cast<float>(dc) * 0.5f * step,
                                       -1.0f, 1.0f)};
                        if (const float rate = Rate(layout, spots, shot); rate > best.rate)
                            best = {shot, rate};
                    }
    }
    return best;
}

}  // namespace

// Sets one field of a layout from "FIELD=VALUE"; false for a field it does not know.
bool Override(Missions::Layout& layout, const std::string& setting) {
    const auto equals = setting.find('=');
    if (equals == std::string::npos) return false;
    const std::string field = setting.substr(0, equals);
    const float value = std::strtof(setting.c_str() + equals + 1, nullptr);
    Missions::KeeperStyle& keeper = layout.keeperStyle;
    float* const floats[] = {&keeper.guesses,  &keeper.cheat, &layout.wallShift, &layout.minX,
                             &layout.maxX,     &layout.minY,  &layout.maxY,      &keeper.reaction,
                             &keeper.speed,    &keeper.reach, &keeper.halfWidth, &keeper.readsBend,
                             &keeper.diveBoost};
    const char* const names[] = {"guesses",   "cheat",     "wallShift", "minX",  "maxX",
                                 "minY",      "maxY",      "reaction",  "speed", "reach",
                                 "halfWidth", "readsBend", "diveBoost"};
    for (std::size_t i = 0; i < std::size(floats); ++i)
        if (field == names[i]) {
            *floats[i] = value;
            return true;
        }
    if (field == "defenders")
        layout.defenders = static_cast<int>(value);
    else if (field == "bothSides")
        layout.bothSides = value != 0;
    else if (field == "wallJumps")
        layout.wallJumps = value != 0;
    else if (field == "keeper")
        layout.keeper = value != 0;
    else
        return false;
    return true;
}

int main(int argc, char** argv) {
    Novice novice = Novice::Shot;
    int first = 1;
    if (argc > 1) {
        const std::string mode = argv[1];
        if (mode == "shot" || mode == "swipe" || mode == "middle") {
            novice = mode == "shot"    ? Novice::Shot
                     : mode == "swipe" ? Novice::Swipe
                                       : Novice::Middle;
            first = 2;
        }
    }
    const int seeds = argc > first ? std::max(1, std::atoi(argv[first])) : 20;
    const int only = argc > first + 1 ? std::atoi(argv[first + 1]) : 0;
    std::array<Missions::Mission, Missions::All.size()> missions = Missions::All;
    for (int i = first + 2; i < argc; ++i) {
        if (only < 1 || only > static_cast<int>(missions.size()) ||
            !Override(missions[static_cast<std::size_t>(only - 1)].layout, argv[i])) {
            std::fprintf(stderr, "mission_stats: cannot set %s\n", argv[i]);
            return 2;
        }
    }
    const auto loaded = LoadSettings(KICKOFF_SOURCE_DIR "/config/kickoff.toml");
    if (!loaded.settings) {
        std::fprintf(stderr, "mission_stats: %s\n", loaded.error.c_str());
        return 1;
    }
    const char* names[] = {"shot", "swipe", "middle"};
    std::printf("%d %s novices a mission; kicks to clear (gave up at %d)%s\n", seeds,
                names[static_cast<int>(novice)], GiveUp,
                novice == Novice::Shot ? ", best fixed aim over 40 spots" : "");
    std::printf(
        "mission  mean  spread  fewest  most%s\n",
        novice == Novice::Shot ? "  | best fixed aim (angle power lift curve)  scores" : "");
    for (const Missions::Mission& mission : missions) {
        if (only && mission.number != only) continue;
        std::vector<int> kicks;
        for (int seed = 1; seed <= seeds; ++seed) {
            const int taken = Clear(*loaded.settings, missions, mission.number,
                                    static_cast<std::uint64_t>(seed), novice);
            if (taken < 0) {
                std::fprintf(stderr, "mission_stats: mission %d did not play\n", mission.number);
                return 1;
            }
            kicks.push_back(taken);
        }
        double sum = 0, squares = 0;
        for (const int k : kicks) sum += k;
        const double mean = sum / static_cast<double>(kicks.size());
        for (const int k : kicks) squares += (k - mean) * (k - mean);
        const double spread = std::sqrt(squares / static_cast<double>(kicks.size()));
        std::printf("%7d  %4.1f  %6.1f  %6d  %4d", mission.number, mean, spread,
                    *std::min_element(kicks.begin(), kicks.end()),
                    *std::max_element(kicks.begin(), kicks.end()));
        if (novice == Novice::Shot) {
            const Best best = BestFixedAim(mission.layout, 40);
            std::printf("  | %6.1f %5.2f %4.2f %5.2f  %19.0f%%",
                        static_cast<double>(best.shot.angle), static_cast<double>(best.shot.power),
                        static_cast<double>(best.shot.lift), static_cast<double>(best.shot.curve),
                        static_cast<double>(best.rate) * 100);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
}
