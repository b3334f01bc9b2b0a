// A scripted novice: plays whole matches through the console as a new player would, and prints
// how they went. Every quarter of a second it reads `match` and answers with `move`, `pass` and
// `shoot`. Two novices play:
// - the passing novice (the default) answers at once: without the ball he runs his man at the
//   ball; with it he runs at the goal, shoots from inside about 18 metres and, when an opponent
//   comes within 2 metres, pushes the stick at the goal and passes;
// - the ball-chaser (--chaser) does the same, but as a person's hand does it: he answers what he
//   saw a fifth of a second before (a person's reaction), his stick points some degrees off the
//   way he means, and when pressed he passes wherever the stick last pointed.
// In a shoot-out both swipe at a corner with a person's scatter (`shoot ANGLE POWER LIFT`). With
// --autoplay the computer plays the player's side instead, for comparison. For tuning the match;
// not shipped.
// The forward runner (--forward) has the ball-chaser's hand but never goes for the ball: he
// pushes the stick at the opponents' goal all the time, as a new player may at first.
//   match_novice [--autoplay|--chaser|--forward] [--seeds N] [--first SEED] [--verbose]
//                MY_TEAM OPPONENT
//   match_novice [--autoplay|--chaser|--forward] [--seeds N] [--first SEED] --levels [SET]
// The teams are named as in the game ("Frostvale", "Peakdale"). The match is the cup's first
// round against that opponent, which plays at its stars' strength as in a quick match. With
// --levels the novice plays every match level (or those of one set, 1 to 5 as the level table
// orders them) from its start panel and the tool prints how often each was cleared.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Console.h"
#include "app/Session.h"
#include "engine/Random.h"
#include "game/data/GameSettings.h"
#include "game/data/Levels.h"
#include "game/data/Teams.h"

namespace {

// What one `match` report says, as far as the novice reads it.
struct Seen {
    std::string phase;
    int mine = 0, theirs = 0;
    float ballX = 0, ballY = 0;
    int holder = -1, controlled = -1;
    float x[10] = {}, y[10] = {};
    bool penaltyReady = false;
};

Seen Read(const std::string& report) {
    Seen seen;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "match:") {
            std::string clock, scoreWord, score, phaseWord;
            in >> word >> clock >> scoreWord >> score >> phaseWord >> seen.phase;
            std::sscanf(score.c_str(), "%d-%d", &seen.mine, &seen.theirs);
        } else if (word == "ball") {
            std::string heightWord, holderWord;
            float height = 0;
            in >> seen.ballX >> seen.ballY >> heightWord >> height >> holderWord >> seen.holder;
        } else if (word == "man") {
            int number = 0, side = 0;
            std::string sideWord, atWord, tag;
            in >> number >> sideWord >> side >> atWord;
            in >> seen.x[number] >> seen.y[number];
            while (in >> tag)
                if (tag == "controlled") seen.controlled = number;
        } else if (word == "penalties") {
            seen.penaltyReady = line.find(" ready") != std::string::npos;
        }
    }
    return seen;
}

enum class Novice { Passing, Chaser, Forward, Autoplay };

const char* NameOf(Novice novice) {
    switch (novice) {
        case Novice::Passing:
            return "passing novice";
        case Novice::Chaser:
            return "ball-chaser";
        case Novice::Forward:
            return "forward runner";
        case Novice::Autoplay:
            return "autoplay";
    }
    return "";
}

// The ball-chaser's hand: he acts on what he saw this many frames before, and his stick points
// off the way he means by up to this many degrees either side.
constexpr int ReactionFrames = 12;
constexpr float StickScatterDegrees = 15.0f;

struct Result {
    int mine = 0, theirs = 0;
    bool won = false, penalties = false;
    int shots = 0, passes = 0, sideShots = 0;
    std::string score;
};

class Player {
public:
    Player(std::uint64_t seed, const GameSettings& settings)
        : session_(std::make_unique<engine::MemoryStore>(), settings, {.seed = seed}, out_),
          console_(session_, out_, err_),
          hand_(seed * 2654435761u + 17) {}

    // Runs a line; returns what it printed, or nothing when it failed.
    std::string Say(const std::string& line, bool* ok = nullptr) {
        out_.str("");
        err_.str("");
        const bool done = console_.Execute(line);
        if (ok) *ok = done;
        return out_.str();
    }

    // The cup's first round against `opponent`, from the mission map.
    Result PlayCup(int mine, const std::string& opponent, Novice novice, bool verbose) {
        for (const std::string& line :
             {std::string("set MultiLock 1"), std::string("wait 12"),
              std::string("click MainMenu.LoadNewMenu"), std::string("frames 1"),
              std::string("click ModeSelection.LoadTeams(1)"),
              "click TeamSelection.LoadTeams(" + std::to_string(mine) + ")",
              std::string("frames 1"), "set CurrentOpponent \"" + opponent + "\"",
              std::string("click Matches.Play"), std::string("wait 8.1"), std::string("frames 2")})
            Say(line);
        if (novice == Novice::Autoplay) Say("autoplay on");
        Say("click SetupTeams.StartMatch");
        Result result = Play(novice);
        result.won = Say("screen").find("panel WinDialogue") != std::string::npos;
        if (verbose) std::fprintf(stderr, "  %s\n", result.score.c_str());
        return result;
    }

    // A match level, every level opened, reached as a player reaches it: the levels picker's
    // missions, or the garage's stadium levels.
    Result PlayLevel(const Levels::Level& level, Novice novice, bool verbose) {
        for (const char* line : {"set OpenMissions 3", "set OpenLevels 10", "set FPlevels 9",
                                 "set FMlevels 9", "wait 12"})
            Say(line);
        const std::string number = std::to_string(level.number);
        if (level.set == Levels::Set::StadiumLevels) {
            Say("click Load.Garage");
            Say("frames 1");
            Say("click Open.ModeSelection");
            Say("click Open.MapSelection");
            Say("click InAppsMenu.SelectLevel");
            Say("click LevelButtons.Play(" + number + ")");
        } else {
            Say("click Load.Levels");
            Say("frames 1");
            Say("click Open.MissionsController");
            Say("click MissionsController.LoadLevels(" +
                std::to_string(Levels::MissionNumber(level.set)) + ")");
            Say("click LevelController.GamePlay(" + number + ")");
        }
        Say("frames 1");
        Say("click LevelReferee.StartLevel");
        if (novice == Novice::Autoplay) Say("autoplay on");
        Result result = Play(novice);
        result.won = Say("screen").find("\"Level cleared!\"") != std::string::npos;
        if (verbose)
            std::fprintf(stderr, "  %s %d: %s%s\n", std::string(Levels::Title(level.set)).c_str(),
                         level.number, result.score.c_str(), result.won ? " cleared" : "");
        return result;
    }

private:
    // Plays the match on the screen to its end.
    Result Play(Novice novice) {
        const bool autoplay = novice == Novice::Autoplay;
        Result result;
        // A match lasts at most five minutes, two of golden goal and a shoot-out.
        Seen prev;
        bool flightCounted = false;
        for (int tick = 0; tick < 4 * 60 * 12; ++tick) {
            const Seen seen = Read(Say("match"));
            if (seen.phase == "over" || seen.phase.empty()) break;
            const int shotsBefore = result.shots;
            int frames = 15;
            const bool hand = novice == Novice::Chaser || novice == Novice::Forward;
            if (hand && seen.phase != "shootout") {
                // The hand answers what the eye saw a moment ago.
                Say("frames " + std::to_string(ReactionFrames));
                frames -= ReactionFrames;
            }
            if (!autoplay) frames -= Answer(seen, result, hand, novice == Novice::Forward);
            // A shot by anyone of the side: the novice's own, or, between two looks, the loose
            // ball running faster than a pass goes (4.6 m in a quarter of a second) at the
            // opponents' goal mouth. Each flight counts once.
            const float dx = seen.ballX - prev.ballX, dy = seen.ballY - prev.ballY;
            if (result.shots != shotsBefore) {
                ++result.sideShots;
                flightCounted = true;
            } else if (seen.holder >= 0) {
                flightCounted = false;
            } else if (!flightCounted && dx > 4.6f &&
                       std::abs(seen.ballY + dy / dx * (32 - seen.ballX)) < 5) {
                flightCounted = true;
                ++result.sideShots;
            }
            prev = seen;
            Say("frames " + std::to_string(frames));
        }
        result.score = Say("score");
        if (!result.score.empty()) result.score.pop_back();
        const Seen last = Read(Say("match"));
        result.mine = last.mine;
        result.theirs = last.theirs;
        result.penalties = result.score.find("penalties") != std::string::npos;
        return result;
    }

    // One answer to what the novice sees; returns the frames it took.
    int Answer(const Seen& seen, Result& result, bool chaser, bool forward) {
        if (seen.phase == "shootout") {
            if (!seen.penaltyReady) return 0;
            // At a corner, as a swipe would send it: its angle, power and lift all scatter.
            const float side = hand_.Range(0, 2) == 0 ? -1.0f : 1.0f;
            const float angle = side * hand_.Range(5.0f, 14.0f) + hand_.Range(-6.0f, 6.0f);
            const float power = hand_.Range(0.45f, 0.9f), lift = hand_.Range(0.0f, 0.35f);
            char line[96];
            std::snprintf(line, sizeof line, "shoot %.1f %.2f %.2f", static_cast<double>(angle),
                          static_cast<double>(power), static_cast<double>(lift));
            Say(line);
            return 1;
        }
        if (seen.phase != "play" && seen.phase != "golden") return 0;
        const int me = seen.controlled;
        if (me < 0) return 0;
        const float mx = seen.x[me], my = seen.y[me];
        if (seen.holder == me) {
            const float gx = 32 - mx, gy = -my;
            const float out = std::hypot(gx, gy);
            if (out < 18) {
                bool ok = false;
                Say("shoot", &ok);
                if (ok) ++result.shots;
                return 1;
            }
            float nearest = 1e9f;
            for (int k = 5; k < 10; ++k)
                nearest = std::min(nearest, std::hypot(seen.x[k] - mx, seen.y[k] - my));
            if (nearest < 2) {
                // The passing novice pushes the stick at the goal as he passes; the chaser passes
                // wherever his stick points, which may still be the way he ran at the ball.
                if (!chaser) Steer(gx / out, gy / out);
                bool ok = false;
                Say("pass", &ok);
                if (ok) ++result.passes;
                return 2;
            }
            Steer(gx / out, gy / out, chaser);
            return 1;
        }
        if (forward) {
            // He only ever pushes at the goal, with the ball or without it.
            const float gx = 32 - mx, gy = -my, out = std::max(std::hypot(gx, gy), 0.01f);
            Steer(gx / out, gy / out, chaser);
            return 1;
        }
        const float bx = seen.ballX - mx, by = seen.ballY - my;
        const float d = std::max(std::hypot(bx, by), 0.01f);
        Steer(bx / d, by / d, chaser);
        return 1;
    }

    // Pushes the stick the way (dx, dy), of length 1; a person's thumb misses it by some degrees.
    void Steer(float dx, float dy, bool scatter = false) {
        if (scatter) {
            const float off =
                hand_.Range(-StickScatterDegrees, StickScatterDegrees) * 3.14159265f / 180;
            const float c = std::cos(off), s = std::sin(off);
            const float x = dx * c - dy * s, y = dx * s + dy * c;
            dx = x;
            dy = y;
        }
        char line[64];
        std::snprintf(line, sizeof line, "move %.2f %.2f", static_cast<double>(dx),
                      static_cast<double>(dy));
        Say(line);
    }

    std::ostringstream out_, err_;
    Session session_;
    Console console_;
    engine::Random hand_;
};

// How often the novice clears each match level, set by set.
int PlayLevels(int set, Novice novice, int seeds, int first, bool verbose,
               const GameSettings& settings) {
    std::printf("%s, %d seeds from %d\n", NameOf(novice), seeds, first);
    for (const Levels::Level& level : Levels::All()) {
        if (level.kind != Levels::Kind::Match) continue;
        if (set > 0 && static_cast<int>(level.set) != set - 1) continue;
        int cleared = 0, goalsFor = 0, goalsAgainst = 0;
        for (int seed = first; seed < first + seeds; ++seed) {
            Player player(static_cast<std::uint64_t>(seed), settings);
            const Result r = player.PlayLevel(level, novice, verbose);
            cleared += r.won;
            goalsFor += r.mine;
            goalsAgainst += r.theirs;
        }
        std::printf("%-14s %2d  skill %.2f  cleared %2d of %d (%3.0f%%)  goals %.2f v %.2f\n",
                    std::string(Levels::Title(level.set)).c_str(), level.number,
                    static_cast<double>(level.skill), cleared, seeds, 100.0 * cleared / seeds,
                    static_cast<double>(goalsFor) / seeds,
                    static_cast<double>(goalsAgainst) / seeds);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Novice novice = Novice::Passing;
    bool verbose = false, levels = false;
    int seeds = 20, first = 1, set = 0;
    std::vector<std::string> teams;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--autoplay") {
            novice = Novice::Autoplay;
        } else if (arg == "--chaser") {
            novice = Novice::Chaser;
        } else if (arg == "--forward") {
            novice = Novice::Forward;
        } else if (arg == "--levels") {
            levels = true;
            if (i + 1 < argc && std::isdigit(static_cast<unsigned char>(argv[i + 1][0])))
                set = std::atoi(argv[++i]);
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--seeds" && i + 1 < argc) {
            seeds = std::atoi(argv[++i]);
        } else if (arg == "--first" && i + 1 < argc) {
            first = std::atoi(argv[++i]);
        } else {
            teams.push_back(arg);
        }
    }
    const Team* mine = teams.size() == 2 ? FindTeam(teams[0]) : nullptr;
    const Team* theirs = teams.size() == 2 ? FindTeam(teams[1]) : nullptr;
    if (levels ? !teams.empty() || set < 0 || set > Levels::SetCount : !mine || !theirs) {
        std::fprintf(
            stderr,
            "usage: match_novice [--autoplay|--chaser|--forward] [--seeds N] [--first SEED] "
            "[--verbose] MY_TEAM OPPONENT\n"
            "       match_novice [--autoplay|--chaser|--forward] [--seeds N] [--first SEED] "
            "[--verbose] --levels [SET]\n");
        return 2;
    }
    const auto loaded = LoadSettings(KICKOFF_SOURCE_DIR "/config/kickoff.toml");
    if (!loaded.settings) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return 2;
    }
    if (levels) return PlayLevels(set, novice, seeds, first, verbose, *loaded.settings);
    const bool autoplay = novice == Novice::Autoplay;
    int wins = 0, onPenalties = 0, fewShots = 0, goalsFor = 0, goalsAgainst = 0, shots = 0;
    int sideShots = 0;
    int leastShots = 1 << 30;
    for (int seed = first; seed < first + seeds; ++seed) {
        Player player(static_cast<std::uint64_t>(seed), *loaded.settings);
        const Result r = player.PlayCup(mine->number, std::string(theirs->name), novice, verbose);
        wins += r.won;
        onPenalties += r.penalties;
        goalsFor += r.mine;
        goalsAgainst += r.theirs;
        shots += r.shots;
        leastShots = std::min(leastShots, r.sideShots);
        fewShots += r.sideShots < 2;
        sideShots += r.sideShots;
    }
    std::printf("%s (%d stars) v %s (%d stars), %s, %d seeds from %d\n",
                std::string(mine->name).c_str(), mine->stars, std::string(theirs->name).c_str(),
                theirs->stars, NameOf(novice), seeds, first);
    std::printf("wins %d of %d (%.0f%%), %d settled on penalties, goals %.2f v %.2f a match\n",
                wins, seeds, 100.0 * wins / seeds, onPenalties,
                static_cast<double>(goalsFor) / seeds, static_cast<double>(goalsAgainst) / seeds);
    // The computer's shots are not counted: the tool sees only some of them.
    if (!autoplay)
        std::printf(
            "the side's shots %.1f a match (the novice's own %.1f), fewest %d, matches with "
            "fewer than 2: %d\n",
            static_cast<double>(sideShots) / seeds, static_cast<double>(shots) / seeds, leastShots,
            fewShots);
    return 0;
}
