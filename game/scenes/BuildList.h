#pragma once

#include <memory>

#include "engine/Render.h"
#include "engine/Scene.h"

namespace play {
class MatchPlay;
class MissionPlay;
}  // namespace play

// Puts every scene of the game into the build list, in build order.
void AddBuildList(engine::SceneManager& scenes);

// One builder per scene.
void BuildBoot(engine::Scene& scene);
void BuildMenus(engine::Scene& scene);
void BuildNewMenu(engine::Scene& scene);
// The shooting mission of a number from 1 to 7.
engine::SceneBuilder MissionBuilder(int number);
void BuildLevels(engine::Scene& scene);
// The levels: the match levels (of the picker and the garage's stadium) in the scene after the
// picker's, and the garage's free kicks.
void BuildLevelPlay(engine::Scene& scene);
void BuildFreeKickPlay(engine::Scene& scene);
void BuildMatch(engine::Scene& scene);
void BuildGarage(engine::Scene& scene);
// The ball shop, a panel over the main menu that returns to `menu`.
engine::GameObject& BallShopPanel(engine::GameObject& screen, engine::GameObject& menu);
// The match screen: the clock, pause, the victory and defeat dialogs and the last-seconds sound,
// over a play scene whose click sound is `sound`. A scene with dialogs of its own leaves out the
// match's (`matchDialogs` false) and gives the screen its own.
void BuildMatchScreen(engine::GameObject& screen, engine::GameObject& sound,
                      bool matchDialogs = true);
// The pitch of a match seen from above, both sides in their kits, the ball and the match play
// that moves them.
play::MatchPlay& MatchPitch(engine::GameObject& screen,
                            const std::shared_ptr<engine::Material>& playerKit,
                            const std::shared_ptr<engine::Material>& opponentKit);
// The pitch of the shooting play seen from behind the ball, the goal, the ball, the keeper and
// `defenders` men of a wall, run by `play`, and the swipe that shoots. Returns the goal.
engine::GameObject& ShootingPitch(engine::GameObject& screen, play::MissionPlay& play,
                                  int defenders, bool keeper);
