#pragma once

#include <cstdint>
#include <memory>

// One class in two roles.
//
// The shared instance, reached through Instance(), carries the player's choices from one scene to
// the next: the mode, the team, and in currentLevel the level record picked on a level panel.
//
// Plain level records, made with std::make_shared<LevelManager>(), describe one level each and
// are held by the level panels. Because currentLevel shares ownership, a chosen record stays
// alive for as long as the shared instance refers to it, also after the scene with its panel has
// been torn down.
class LevelManager {
public:
    // The level record chosen on a level panel; empty until the player picks one.
    std::shared_ptr<LevelManager> currentLevel;
    // A level record's seconds on the clock.
    std::int32_t Time = 0;
    // On the shared instance, 0 for a quick match and any other value for a tournament. On a
    // level record, the set of levels it belongs to (a Levels::Set).
    std::int32_t Mode = 0;
    std::int32_t Team = 0;
    bool isTeamSelectedForTournament = false;
    std::int32_t LevelNumber = 0;

    // The shared instance, made on the first call with every field zero and currentLevel empty,
    // and the same object on every later call.
    static LevelManager& Instance();

    // The shared instance if one has been made, otherwise null. For code that must look without
    // bringing the instance into being, such as the console's description of the shared state.
    static const LevelManager* ExistingInstance() { return instance.get(); }

    // Destroys the shared instance (and with it its hold on currentLevel), so that the next
    // Instance() makes a fresh one. Only ResetSharedState() should call this.
    static void DestroyInstance() { instance.reset(); }

private:
    static std::unique_ptr<LevelManager> instance;
};
