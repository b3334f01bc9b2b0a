/*
 * Checks the game state held in statics: a LevelManager made on first use, the mission and level
 * counters, the links, and the call that puts them back to their start values. Tests write the
 * statics directly or through GameConstants::Apply, then read them back either directly or as the
 * name and value pairs of DescribeSharedState. Since Instance() makes the object when there is
 * none, checks that it is absent go through ExistingInstance() and must come before any Instance()
 * call. The key tests at the end touch no shared state and so use no fixture.
 */
#include "game/SharedState.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/GameSettings.h"
#include "game/data/Keys.h"
#include "game/missions/MissionsController.h"
#include "game/state/GameConstants.h"
#include "game/state/LevelManager.h"
#include "game/state/MainGameInfo.h"
#include "game/state/MenuArrival.h"
#include "game/tournament/Matches.h"

namespace {

using GlobalInfo::MainGameInfo;

// Every test starts and ends with the statics as at process start, so no test sees another's
// leftovers whatever order they run in.
class SharedStateTest : public ::testing::Test {
protected:
    // The reset before a test covers leftovers from tests outside this fixture; the one after it
    // runs even when an ASSERT has cut the test short.
    void SetUp() override { ResetSharedState(); }
    void TearDown() override { ResetSharedState(); }
};

// Describes the state afresh on each call and returns a copy of the first match. An empty optional
// means the field is not listed at all, which differs from a field listed with an empty value.
std::optional<std::string> ValueOf(std::string_view name) {
    for (const auto& [field, value] : DescribeSharedState()) {
        if (field == name) return value;
    }
    return std::nullopt;
}

// Stands in for a level panel: it owns its level record and goes away with its scene.
struct LevelPanel {
    std::shared_ptr<LevelManager> record = std::make_shared<LevelManager>();
};

TEST_F(SharedStateTest, InstanceIsMadeOnceWithZeroFieldsAndKeepsItsIdentity) {
    EXPECT_EQ(LevelManager::ExistingInstance(), nullptr);

    LevelManager& first = LevelManager::Instance();
    EXPECT_EQ(LevelManager::ExistingInstance(), &first);
    EXPECT_EQ(first.currentLevel, nullptr);
    EXPECT_EQ(first.Time, 0);
    EXPECT_EQ(first.Mode, 0);
    EXPECT_EQ(first.Team, 0);
    EXPECT_FALSE(first.isTeamSelectedForTournament);
    EXPECT_EQ(first.LevelNumber, 0);

    first.Mode = 1;
    first.Team = 7;
    LevelManager& second = LevelManager::Instance();
    // Compares addresses, not contents: a second object with equal fields would fail here.
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second.Mode, 1);
    EXPECT_EQ(second.Team, 7);
}

TEST_F(SharedStateTest, ChosenRecordOutlivesItsPanelUntilReset) {
    // A weak_ptr does not count as an owner, so expired() turns true exactly when the last
    // shared_ptr to the record goes.
    std::weak_ptr<LevelManager> watch;
    {
        auto panel = std::make_unique<LevelPanel>();
        panel->record->LevelNumber = 3;
        panel->record->Time = 90;
        // The record now has two owners, the panel and currentLevel; the closing brace below takes
        // away the panel's share and leaves one.
        LevelManager::Instance().currentLevel = panel->record;
        watch = panel->record;
    }  // The scene, and its panel, are gone.

    // These two are ASSERTs because the lines after them dereference currentLevel.
    ASSERT_FALSE(watch.expired());
    ASSERT_NE(LevelManager::Instance().currentLevel, nullptr);
    EXPECT_EQ(LevelManager::Instance().currentLevel->LevelNumber, 3);
    EXPECT_EQ(LevelManager::Instance().currentLevel->Time, 90);

    // Resetting drops the instance and with it the last hold on the record.
    ResetSharedState();
    EXPECT_TRUE(watch.expired());
}

TEST_F(SharedStateTest, ResetBringsEveryStaticBackToItsStartValue) {
    MainGameInfo::maxLevelIndex = 12;
    MainGameInfo::currentMission = 4;
    // This reference dangles once ResetSharedState has dropped the instance, so the checks after
    // the reset fetch a new one.
    LevelManager& old = LevelManager::Instance();
    old.Time = 5;
    old.Mode = 2;
    old.Team = 9;
    old.isTeamSelectedForTournament = true;
    old.LevelNumber = 6;
    old.currentLevel = std::make_shared<LevelManager>();

    GameSettings settings;
    settings.links.Game1 = "https://a.example/1";
    settings.links.Game2 = "https://a.example/2";
    settings.links.Game3 = "https://a.example/3";
    settings.links.rateUS = "https://a.example/rate";
    settings.links.moreGames = "https://a.example/more";
    GameConstants::Apply(settings);
    // Shows that Apply really filled the links; without this, the checks for empty links at the
    // end could pass with nothing having been reset.
    ASSERT_EQ(GameConstants::Game2, "https://a.example/2");
    ASSERT_EQ(GameConstants::moreGames, "https://a.example/more");
    // The controllers' statics, each reset from its own file.
    MissionsController::CurrentMissionNumber = 3;
    Matches::usedValues = {4, 9};
    MenuArrival::openCup = true;

    ResetSharedState();

    EXPECT_EQ(MissionsController::CurrentMissionNumber, 0);
    EXPECT_TRUE(Matches::usedValues.empty());
    EXPECT_FALSE(MenuArrival::openCup);

    EXPECT_EQ(MainGameInfo::maxLevelIndex, 0);
    EXPECT_EQ(MainGameInfo::currentMission, 0);
    EXPECT_EQ(LevelManager::ExistingInstance(), nullptr);
    const LevelManager& fresh = LevelManager::Instance();
    EXPECT_EQ(fresh.currentLevel, nullptr);
    EXPECT_EQ(fresh.Time, 0);
    EXPECT_EQ(fresh.Mode, 0);
    EXPECT_EQ(fresh.Team, 0);
    EXPECT_FALSE(fresh.isTeamSelectedForTournament);
    EXPECT_EQ(fresh.LevelNumber, 0);
    for (const std::string* link :
         {&GameConstants::Game1, &GameConstants::Game2, &GameConstants::Game3,
          &GameConstants::rateUS, &GameConstants::moreGames}) {
        EXPECT_EQ(*link, "");
    }
}

TEST_F(SharedStateTest, DescribingShowsStartValuesWithoutMakingTheInstance) {
    EXPECT_EQ(ValueOf("MainGameInfo.maxLevelIndex"), "0");
    EXPECT_EQ(ValueOf("LevelManager.Mode"), "0");
    EXPECT_EQ(ValueOf("LevelManager.Team"), "0");
    EXPECT_EQ(ValueOf("LevelManager.currentLevel"), "(none)");
    // Texts are described inside quotes and numbers bare, so an empty link reads as two quote
    // marks.
    EXPECT_EQ(ValueOf("GameConstants.rateUS"), "\"\"");
    EXPECT_EQ(LevelManager::ExistingInstance(), nullptr);
}

TEST_F(SharedStateTest, DescribingShowsCurrentValuesAndTheChosenRecord) {
    MainGameInfo::currentMission = 2;
    LevelManager::Instance().Mode = 1;
    auto record = std::make_shared<LevelManager>();
    record->LevelNumber = 3;
    LevelManager::Instance().currentLevel = record;
    GameConstants::moreGames = "https://dev.example/";

    EXPECT_EQ(ValueOf("MainGameInfo.currentMission"), "2");
    EXPECT_EQ(ValueOf("LevelManager.Mode"), "1");
    EXPECT_EQ(ValueOf("LevelManager.currentLevel.LevelNumber"), "3");
    // Once a record is chosen, its fields are listed under longer names and the plain entry,
    // "(none)" without a record, is no longer there.
    EXPECT_EQ(ValueOf("LevelManager.currentLevel"), std::nullopt);
    EXPECT_EQ(ValueOf("GameConstants.moreGames"), "\"https://dev.example/\"");

    const std::string text = FormatSharedState();
    // The line break belongs to the search: without it, a value of 20 would also match "= 2".
    EXPECT_NE(text.find("MainGameInfo.currentMission = 2\n"), std::string::npos);
    EXPECT_NE(text.find("LevelManager.currentLevel.LevelNumber = 3\n"), std::string::npos);
}

TEST(KeysTest, BuiltKeysJoinWordAndNumberWithoutPadding) {
    EXPECT_EQ(Keys::Team(2), "Team2");
    EXPECT_EQ(Keys::Team(16), "Team16");
    EXPECT_EQ(Keys::Quater(8), "Quater8");
    EXPECT_EQ(Keys::Semi(4), "Semi4");
    EXPECT_EQ(Keys::Gun(7), "Gun7");
    // The general builder has to give the same text as the ready-made constant, or the two would
    // name different keys.
    EXPECT_EQ(Keys::Stage("Final", 2), Keys::Final2);
}

// Saved games hold these exact texts; a well-meant spelling fix would silently lose the player's
// progress, so the odd ones are pinned here.
TEST(KeysTest, OddlySpeltKeysStayAsSaved) {
    EXPECT_EQ(Keys::Coins, "coins");
    EXPECT_EQ(Keys::NextLevelPlay, "nextlevelplay");
    EXPECT_EQ(Keys::IsSoundsOn, "isSoundsOn");
    EXPECT_EQ(Keys::IsTeamSlectedForTournament, "IsTeamSlectedForTournament");
    EXPECT_EQ(Keys::IsRound2Choosed, "IsRound2Choosed");
    EXPECT_EQ(Keys::Quater(2), "Quater2");
    EXPECT_EQ(Keys::FPlevels, "FPlevels");
    // These two are numbers, not texts, and are pinned by value.
    EXPECT_EQ(Keys::Drawn, 99);
    EXPECT_EQ(Keys::OnetimeGranted, 10);
}

}  // namespace
