#pragma once

#include <string>
#include <utility>
#include <vector>

// The game keeps some state in statics that outlive every scene (MainGameInfo, the LevelManager
// instance, GameConstants and, as they are written, the statics of the scene controllers).
// Tests and the console start from a clean slate through this header and see what is there. It
// sits above the subsystems whose statics it describes, so that none of them, and game/state least
// of all, has to know about the others.
//
// A class that adds such a static registers its reset beside the static's definition (see
// game/state/FreshProcess.h) and adds its lines to DescribeSharedState() in SharedState.cpp.

// Puts every game static back to its value at process start, by every reset registered with
// FreshProcess: MainGameInfo fields to 0, the LevelManager instance destroyed (the next
// Instance() makes a fresh one), GameConstants links to "", the controllers' handles emptied.
void ResetSharedState();

// One ("Class.field", "value") pair per shared value, in a fixed order, e.g.
// ("MainGameInfo.currentMission", "2") or ("LevelManager.currentLevel", "(none)"). Texts are
// quoted. Describing never creates the LevelManager instance; while it does not exist, the
// values it would start with are shown.
std::vector<std::pair<std::string, std::string>> DescribeSharedState();

// The same, as the console prints it: one "Class.field = value" a line, each ending in '\n'.
std::string FormatSharedState();
