#pragma once

#include <memory>

#include "engine/Render.h"
#include "engine/Scene.h"
#include "game/data/Missions.h"

namespace play {
class MatchPlay;
class MissionPlay;
class ShotPlay;
struct MissionView;
}  // namespace play

// Puts every scene of the game into the build list, in build order.
void AddBuildList(engine::SceneManager& scenes);
// The same with other shooting missions than the game's own, in the mission scenes' place.
void AddBuildListWith(engine::SceneManager& scenes, Missions::Table missions);

// One builder per scene.
void BuildBoot(engine::Scene& scene);
void BuildMenus(engine::Scene& scene);
// The mission map, with a button for each of `missions`.
void BuildNewMenu(engine::Scene& scene, Missions::Table missions = Missions::All);
// The scene of a shooting mission, built from its row.
engine::SceneBuilder MissionBuilder(const Missions::Mission& mission);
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
// The shooting play's stadium and pitch seen from behind the ball, the goal, the ball, the keeper
// and the wall of `layout` and the kicker, the swipe that shoots and what a goal shows, laid out
// in `view` and run by `play`. Returns the goal.
engine::GameObject& ShootingPitch(engine::GameObject& screen, play::MissionView& view,
                                  play::ShotPlay& play, const Missions::Layout& layout);
// The same for a mission's play, with the crowd, the cheer and the strike of the ball.
engine::GameObject& ShootingPitch(engine::GameObject& screen, play::MissionPlay& play,
                                  const Missions::Layout& layout);
