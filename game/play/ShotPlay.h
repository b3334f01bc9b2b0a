#pragma once

#include <variant>

#include "engine/Behaviour.h"
#include "game/play/Actions.h"
#include "game/play/Camera.h"
#include "game/play/MissionView.h"
#include "game/play/ShotPhysics.h"

namespace play {

// A play in which the player shoots at a goal from a ball lying still: a shooting mission, or
// the penalty shoot-out that settles a match. The Shooter turns swipes and keys into its shots.
class ShotPlay : public engine::Behaviour {
public:
    // Takes the player's action: a Shoot with a shot is the only one a shooting play takes;
    // false for any other, and for a shot while the ball is not ready.
    bool Act(const Action& action) {
        const auto* shoot = std::get_if<action::Shoot>(&action);
        return shoot && shoot->shot && Shoot(*shoot->shot);
    }
    // Whether the ball lies still, waiting for the player's kick.
    virtual bool Ready() const = 0;
    // Takes the shot; false when the ball is not ready for one.
    virtual bool Shoot(const Shot& shot) = 0;
    // The ball being kicked, and the goal it is kicked at.
    virtual const ShotPhysics& Physics() const = 0;
    // The camera the ball and the goal are seen through.
    virtual const Camera& View() const = 0;
    // The pictures of the play, as they are laid out on the screen.
    virtual const MissionView& Pictures() const = 0;
};

}  // namespace play
