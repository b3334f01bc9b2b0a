#pragma once

#include <string>
#include <utility>
#include <vector>

// The game keeps some state in statics that outlive every scene (MainGameInfo, the LevelManager
// instance, GameConstants and, as they are written, the statics of the scene controllers).
// This header is the one place that knows all of them, so that tests and the console can start
// from a clean slate and see what is there. It sits above the subsystems whose statics it resets,
// so that none of them, and game/core least of all, has to know about the others.
//
// A class that adds such a static must add its reset to ResetSharedState() and its lines to
// DescribeSharedState(), both in SharedState.cpp.

// Puts every game static back to its value at process start: MainGameInfo fields to 0, the
// LevelManager instance destroyed (the next Instance() makes a fresh one), GameConstants links
// to "".
void ResetSharedState();

// One ("Class.field", "value") pair per shared value, in a fixed order, e.g.
// ("MainGameInfo.currentMission", "2") or ("LevelManager.currentLevel", "(none)"). Texts are
// quoted. Describing never creates the LevelManager instance; while it does not exist, the
// values it would start with are shown.
std::vector<std::pair<std::string, std::string>> DescribeSharedState();

// The same, as the console prints it: one "Class.field = value" a line, each ending in '\n'.
std::string FormatSharedState();
