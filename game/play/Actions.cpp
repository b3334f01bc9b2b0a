/*
 * Routes one action by testing its alternatives in turn and returning at the first match, so
 * whatever no test claims falls through to the match. A play answers at once with a bool, while a
 * press is answered later through a callback.
 */
#include "game/play/Actions.h"

#include <utility>

#include "engine/Engine.h"
#include "game/play/MatchPlay.h"
#include "game/play/ShotPlay.h"

namespace play {

namespace {

Refusal RefusalOf(engine::PressCheck why) {
    switch (why) {
        case engine::PressCheck::Disabled:
            return Refusal::Disabled;
        case engine::PressCheck::Covered:
            return Refusal::Covered;
        case engine::PressCheck::Hidden:
        case engine::PressCheck::Ok:
            break;
    }
    return Refusal::Hidden;
}

}  // namespace

void Perform(engine::Engine& game, const Action& action, std::function<void(Refusal)> refused) {
    // Holds `refused` by reference, so it serves only answers given before Perform returns.
    const auto refuse = [&](Refusal why) {
        if (refused) refused(why);
    };
    if (std::holds_alternative<action::Back>(action)) {
        game.Controls().PressBack();
        return;
    }
    if (const auto* press = std::get_if<action::Press>(&action)) {
        if (!press->control) return refuse(Refusal::Hidden);
        // The callback can outlive this call, so it takes ownership of `refused`; `refuse` must
        // not be used after the move.
        game.QueuePress(*press->control, [refused = std::move(refused)](engine::PressCheck why) {
            if (refused) refused(RefusalOf(why));
        });
        return;
    }
    // A Shoot with an empty shot fails this test and goes on to the match.
    if (const auto* shoot = std::get_if<action::Shoot>(&action); shoot && shoot->shot) {
        auto* shooting = game.FindFirst<ShotPlay>();
        if (!shooting) return refuse(Refusal::NoPlay);
        if (!shooting->Act(action)) refuse(Refusal::NotNow);
        return;
    }
    auto* match = game.FindFirst<MatchPlay>();
    if (!match) return refuse(Refusal::NoPlay);
    if (!match->Act(action)) refuse(Refusal::NotNow);
}

}  // namespace play
