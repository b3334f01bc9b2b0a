// A scripted novice: plays whole matches through the console as a new player would, and prints
// how they went. Every quarter of a second (a person's reaction) it reads `match` and answers:
// without the ball it runs its man at the ball; with it, it runs at the goal, shoots from inside
// about 18 metres and passes when an opponent comes within 2 metres. In a shoot-out it swipes
// at a corner with a person's scatter (`shoot ANGLE POWER LIFT`). With --autoplay the computer
// plays the player's side instead, for comparison. For tuning the match; not shipped.
//   match_novice [--autoplay] [--seeds N] [--first SEED] [--verbose] MY_TEAM OPPONENT
// The teams are named as in the game ("Frostvale", "Peakdale"). The match is the cup's first
// round against that opponent, which plays at its stars' strength as in a quick match.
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
#include "game/core/GameSettings.h"
#include "game/core/Teams.h"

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

    Result Play(int mine, const std::string& opponent, bool autoplay, bool verbose) {
        for (const std::string& line :
             {std::string("set MultiLock 1"), std::string("wait 12"),
              std::string("click MainMenu.LoadNewMenu"), std::string("frames 1"),
              std::string("click ModeSelection.LoadTeams(1)"),
              "click TeamSelection.LoadTeams(" + std::to_string(mine) + ")",
              std::string("frames 1"), "set CurrentOpponent \"" + opponent + "\"",
              std::string("click Matches.Play"), std::string("wait 8.1"), std::string("frames 2")})
            Say(line);
        if (autoplay) Say("autoplay on");
        Say("click SetupTeams.StartMatch");
        Result result;
        // A match lasts at most five minutes, two of golden goal and a shoot-out.
        Seen prev;
        bool flightCounted = false;
        for (int tick = 0; tick < 4 * 60 * 12; ++tick) {
            const Seen seen = Read(Say("match"));
            if (seen.phase == "over" || seen.phase.empty()) break;
            const int shotsBefore = result.shots;
            int frames = 15;
            if (!autoplay) frames -= Answer(seen, result);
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
        result.won = Say("screen").find("panel WinDialogue") != std::string::npos;
        if (verbose) std::fprintf(stderr, "  %s\n", result.score.c_str());
        return result;
    }

private:
    // One answer to what the novice sees; returns the frames it took.
    int Answer(const Seen& seen, Result& result) {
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
                // Still pushing the stick at the goal, as he was running there.
                Steer(gx / out, gy / out);
                bool ok = false;
                Say("pass", &ok);
                if (ok) ++result.passes;
                return 2;
            }
            Steer(gx / out, gy / out);
            return 1;
        }
        const float bx = seen.ballX - mx, by = seen.ballY - my;
        const float d = std::max(std::hypot(bx, by), 0.01f);
        Steer(bx / d, by / d);
        return 1;
    }

    void Steer(float dx, float dy) {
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

}  // namespace

int main(int argc, char** argv) {
    bool autoplay = false, verbose = false;
    int seeds = 20, first = 1;
    std::vector<std::string> teams;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--autoplay") {
            autoplay = true;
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
    if (!mine || !theirs) {
        std::fprintf(stderr,
                     "usage: match_novice [--autoplay] [--seeds N] [--first SEED] [--verbose] "
                     "MY_TEAM OPPONENT\n");
        return 2;
    }
    const auto loaded = LoadSettings(KICKOFF_SOURCE_DIR "/config/kickoff.toml");
    if (!loaded.settings) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return 2;
    }
    int wins = 0, onPenalties = 0, fewShots = 0, goalsFor = 0, goalsAgainst = 0, shots = 0;
    int sideShots = 0;
    int leastShots = 1 << 30;
    for (int seed = first; seed < first + seeds; ++seed) {
        Player player(static_cast<std::uint64_t>(seed), *loaded.settings);
        const Result r = player.Play(mine->number, std::string(theirs->name), autoplay, verbose);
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
                theirs->stars, autoplay ? "autoplay" : "novice", seeds, first);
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
