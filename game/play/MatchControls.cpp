#include "game/play/MatchControls.h"

#include <algorithm>

#include "engine/Engine.h"
#include "game/play/MatchPlay.h"
#include "game/play/Shootout.h"

namespace play {

namespace {

using engine::Vec2;

// With Space the player shoots within this distance of the goal and passes further out.
constexpr float SpaceShootsWithin = 25.0f;
// A drag steers towards the pointer until the player is this near it, slowing within the last
// 1 / DragBraking metres.
constexpr float DragArrived = 0.3f;
constexpr float DragBraking = 0.4f;
// A finger held on the grass for the man before runs the new one once it has moved this many
// metres of the pitch.
constexpr float DragFresh = 1.0f;

}  // namespace

void MatchControls::OnDisable() {
    Controls().ClaimKeys(false);
}

void MatchControls::OnUpdate() {
    MatchPlay* play = match.Get();
    if (!play) return;
    engine::Input& input = Controls();
    const bool shootingOut = play->shootout && play->shootout->Running();
    const bool running = Clock().timeScale > 0 && !play->Over();
    // The arrows and Space are the game's while the match runs (the shoot-out's Shooter reads
    // them then); while it is held or over, they move between the buttons of the panels and
    // dialogs again.
    input.ClaimKeys(running);
    if (shootingOut || !running) {
        // Nothing is held while the match stands still: a thumb or a finger comes down afresh.
        keys_ = {};
        stickPush_.reset();
        dragTo_.reset();
    } else {
        using Key = engine::Input::Key;
        keys_ = {
            (input.KeyHeld(Key::Right) ? 1.0f : 0.0f) - (input.KeyHeld(Key::Left) ? 1.0f : 0.0f),
            (input.KeyHeld(Key::Down) ? 1.0f : 0.0f) - (input.KeyHeld(Key::Up) ? 1.0f : 0.0f)};
        // Space is a press of a control, as a finger's tap on it is: the replay's skip, or the
        // pass or the shoot control by how near the goal the man stands.
        const int man = play->Controlled();
        if (input.KeyPressed(Key::Space) && (play->Replaying() || man >= 0)) {
            const bool nearGoal = man >= 0 && Distance(play->Physics().Position(man),
                                                       {match::HalfLength, 0}) < SpaceShootsWithin;
            const auto& control = play->Replaying() ? skipControl
                                  : nearGoal        ? shootControl
                                                    : passControl;
            Perform(Game(), action::Press{control});
        }
        ReadPointers();
        if (dragTo_ && dragFor_ == play->Controlled()) dragPush_ = DragPush();
    }
    Send(Push());
    LayOutKnob();
}

void MatchControls::ReadPointers() {
    // Each finger does one thing from its Down to its Up: a thumb on the stick steers with it,
    // a finger on the grass runs the player's man to it, and one on a control is the control's,
    // so a thumb can hold the stick while another finger presses Shoot.
    for (const auto& event : Controls().PointerEvents()) {
        using Kind = engine::Input::PointerEvent::Kind;
        const bool onStick = stickPush_ && event.pointer == stickPointer_;
        const bool onGrass = dragTo_ && event.pointer == dragPointer_;
        if (event.kind == Kind::Down) {
            if (const auto push = StickPush(event.x, event.y, false)) {
                stickPush_ = push;
                stickPointer_ = event.pointer;
                continue;
            }
            engine::GameObject* hit = Game().HitTest(event.x, event.y);
            if (!(hit && hit->Get<engine::Button>())) {
                dragPointer_ = event.pointer;
                dragTo_ = match->ToPitch(event.x, event.y);
                dragFor_ = match->Controlled();
            }
        } else if (event.kind == Kind::Up) {
            if (onStick) stickPush_.reset();
            if (onGrass) dragTo_.reset();
        } else if (onStick) {
            // Once held, the stick follows the thumb wherever it slides.
            stickPush_ = StickPush(event.x, event.y, true);
        } else if (onGrass) {
            const Vec2 to = match->ToPitch(event.x, event.y);
            // Moved on for the man the player steers now, the finger is his.
            if (dragFor_ != match->Controlled() && Distance(to, *dragTo_) >= DragFresh)
                dragFor_ = match->Controlled();
            dragTo_ = to;
        }
    }
}

std::optional<Vec2> MatchControls::Push() const {
    if (keys_.x != 0 || keys_.y != 0) return keys_;
    if (stickPush_) return stickPush_;
    // A finger held for the man before leaves the new one alone until it moves: it still holds
    // what it last asked of the man before.
    return dragTo_ ? dragPush_ : std::nullopt;
}

std::optional<Vec2> MatchControls::DragPush() const {
    const int man = match->Controlled();
    if (man < 0) return std::nullopt;
    // A finger on the grass: run to it, and stand once there.
    const Vec2 to = *dragTo_ - match->Physics().Position(man);
    const float d = Length(to);
    if (d <= DragArrived) return Vec2{};
    // Slowing as he comes, so that he stops on the spot rather than beyond it.
    return to / d * std::min(1.0f, d * DragBraking);
}

void MatchControls::Send(const std::optional<Vec2>& push) {
    if (push == sent_) {
        // Held, it steers again once nothing else does (the console let the man go).
        if (push && !match->Steered()) match->Act(action::Steer{push});
        return;
    }
    // Letting go lets go only of the controls' own push: one the console has sent since stays.
    if (push || match->Steered() == sent_) match->Act(action::Steer{push});
    sent_ = push;
}

std::optional<Vec2> MatchControls::StickPush(float x, float y, bool anywhere) const {
    const auto* base = stick ? stick->Get<engine::UiRect>() : nullptr;
    if (!base || !stick->ActiveInHierarchy()) return std::nullopt;
    const engine::Rect r = base->Canvas();
    const float radius = r.w / 2;
    const Vec2 push{(x - (r.x + radius)) / radius, (y - (r.y + r.h / 2)) / radius};
    const float length = Length(push);
    if (!anywhere && length > 1) return std::nullopt;
    return length > 1 ? push / length : push;
}

void MatchControls::LayOutKnob() {
    auto* base = stick ? stick->Get<engine::UiRect>() : nullptr;
    auto* knob = stickKnob ? stickKnob->Get<engine::UiRect>() : nullptr;
    if (!base || !knob) return;
    const Vec2 push = stickPush_.value_or(Vec2{});
    const float reach = base->local.w / 2 - knob->local.w / 2;
    knob->local.x = base->local.w / 2 - knob->local.w / 2 + push.x * reach;
    knob->local.y = base->local.h / 2 - knob->local.h / 2 + push.y * reach;
}

}  // namespace play
