#pragma once

#include <functional>
#include <optional>
#include <variant>

#include "engine/Object.h"
#include "engine/Vec2.h"
#include "game/play/ShotPhysics.h"

namespace engine {
class Engine;
}

namespace play {

// What the player does, whichever way he does it. The keys, the on-screen stick, a finger on the
// grass or on a control, and the console all come down to these, and the plays take nothing
// else: a rule about what the player may do is written once, where an action is taken, and holds
// for every way of doing it.
namespace action {

// Steer the man the player controls at this share of full speed (each part -1 to 1) until the
// next Steer; none lets him go, to play on as a team mate would. A direction of (0, 0) holds
// him where he stands.
struct Steer {
    std::optional<engine::Vec2> direction;
};
// The controlled man passes, if he has the ball at the next step.
struct Pass {};
// A shooting play's kick (a mission, or the player's penalty in a shoot-out); without a shot,
// the match's controlled man shoots, if he has the ball at the next step.
struct Shoot {
    std::optional<Shot> shot;
};
// The device's back key goes down for one frame.
struct Back {};
// A control is pressed, as a player's finger would press it: the engine's press rule
// (Engine::CanPress) decides in the next UI phase whether it can be.
struct Press {
    engine::Ref<engine::GameObject> control;
};

}  // namespace action

using Action =
    std::variant<action::Steer, action::Pass, action::Shoot, action::Back, action::Press>;

// Why an action was not taken.
enum class Refusal {
    NoPlay,    // nothing being played takes it: no match, no shooting play
    NotNow,    // the play cannot take it now: the match is not being played, the ball not ready
    Hidden,    // a press of a control that is not live
    Disabled,  // a press of a control that cannot be pressed
    Covered,   // a press of a control that something else covers
};

// Gives an action to the game: a Steer, a Pass or a Shoot without a shot to the match being
// played, a Shoot with a shot to the shooting play, the back key and a press to the engine.
// `refused`, when given, hears why the action was not taken: at once, or for a press in the
// next UI phase, when the press rule is asked.
void Perform(engine::Engine& game, const Action& action, std::function<void(Refusal)> refused = {});

}  // namespace play
