/*
 * Turns statics of several subsystems into named text values. DescribeSharedState gathers them in
 * order, partly through the helpers above it, and FormatSharedState only joins its pairs into
 * lines, so a value added to the first appears in both. Resetting takes a separate path through
 * FreshProcess.
 */
#include "game/SharedState.h"

#include "game/missions/MissionsController.h"
#include "game/state/FreshProcess.h"
#include "game/state/GameConstants.h"
#include "game/state/LevelManager.h"
#include "game/state/MainGameInfo.h"
#include "game/state/MenuArrival.h"
#include "game/tournament/Matches.h"

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// Quotes and backslashes get a backslash in front, so the closing quote can't be mistaken for one
// in the text: a"b becomes "a\"b".
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// The fields of one level record, without its own currentLevel: a record describes one level
// and does not point on to another in normal play.
void DescribeRecordFields(Lines& lines, const std::string& prefix, const LevelManager& level) {
    // The prefix lets the same five fields be listed twice, for the shared instance and for its
    // currentLevel, without their names clashing.
    lines.emplace_back(prefix + ".Time", std::to_string(level.Time));
    lines.emplace_back(prefix + ".Mode", std::to_string(level.Mode));
    lines.emplace_back(prefix + ".Team", std::to_string(level.Team));
    lines.emplace_back(prefix + ".isTeamSelectedForTournament",
                       level.isTeamSelectedForTournament ? "true" : "false");
    lines.emplace_back(prefix + ".LevelNumber", std::to_string(level.LevelNumber));
}

// A list of integers as "[a, b, c]", "[]" when empty.
std::string DescribeValues(const std::vector<std::int32_t>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The separator goes before each value but the first, so none trails: 3 and 7 give "[3,
        // 7]".
        if (i > 0) out += ", ";
        out += std::to_string(values[i]);
    }
    out += ']';
    return out;
}

void DescribeLevelManager(Lines& lines) {
    // Describing must not bring the instance into being, so an absent instance is shown as a
    // default-made one, which is exactly what Instance() would create.
    const LevelManager fresh;
    const LevelManager* existing = LevelManager::ExistingInstance();
    // Refers to one of the two without copying; `fresh` lives to the end of the function, so the
    // reference stays good.
    const LevelManager& shared = existing != nullptr ? *existing : fresh;

    DescribeRecordFields(lines, "LevelManager", shared);
    // A level adds five lines and its absence one, so the whole list has 20 or 16 entries: look
    // values up by name, not by position.
    if (shared.currentLevel) {
        DescribeRecordFields(lines, "LevelManager.currentLevel", *shared.currentLevel);
    } else {
        lines.emplace_back("LevelManager.currentLevel", "(none)");
    }
}

}  // namespace

void ResetSharedState() {
    // No static is named here, so one without a registered reset keeps its value.
    FreshProcess::ResetAll();
}

// The values are copied as text, so a list taken earlier does not follow later changes.
std::vector<std::pair<std::string, std::string>> DescribeSharedState() {
    Lines lines;
    lines.emplace_back("MainGameInfo.maxLevelIndex",
                       std::to_string(GlobalInfo::MainGameInfo::maxLevelIndex));
    lines.emplace_back("MainGameInfo.currentMission",
                       std::to_string(GlobalInfo::MainGameInfo::currentMission));
    DescribeLevelManager(lines);
    lines.emplace_back("MissionsController.CurrentMissionNumber",
                       std::to_string(MissionsController::CurrentMissionNumber));
    lines.emplace_back("Matches.usedValues", DescribeValues(Matches::usedValues));
    lines.emplace_back("MenuArrival.openCup", MenuArrival::openCup ? "true" : "false");
    // Quoting keeps an empty text visible as a pair of quotes.
    lines.emplace_back("GameConstants.Game1", Quoted(GameConstants::Game1));
    lines.emplace_back("GameConstants.Game2", Quoted(GameConstants::Game2));
    lines.emplace_back("GameConstants.Game3", Quoted(GameConstants::Game3));
    lines.emplace_back("GameConstants.rateUS", Quoted(GameConstants::rateUS));
    lines.emplace_back("GameConstants.moreGames", Quoted(GameConstants::moreGames));
    return lines;
}

std::string FormatSharedState() {
    std::string out;
    // The loop keeps the temporary list alive until it ends, so these references hold.
    for (const auto& [name, value] : DescribeSharedState()) {
        out += name;
        out += " = ";
        out += value;
        out += '\n';
    }
    return out;
}
