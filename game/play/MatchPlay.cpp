#include "game/play/MatchPlay.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "game/core/Keys.h"
#include "game/core/LevelManager.h"
#include "game/core/Teams.h"
#include "game/core/Wallet.h"
#include "game/match/CustomController.h"
#include "game/play/MatchAi.h"
#include "game/shop/BallShop.h"
#include "game/tournament/BracketDraw.h"
#include "game/tournament/SetupTeams.h"

namespace play {

namespace {

constexpr float Scale = MatchField.w / (2 * match::HalfLength);
// With Space the player shoots within this distance of the goal and passes further out.
constexpr float SpaceShootsWithin = 25.0f;
// A drag steers towards the pointer until the player is this near it.
constexpr float DragArrived = 0.3f;
constexpr std::int32_t ChampionPrize = 500;
// A cup opponent's skill rises by this for each round after the first.
constexpr float SkillByRound = 0.1f;

}  // namespace

CanvasPoint ToCanvas(engine::Vec2 at) {
    return {MatchField.x + (at.x + match::HalfLength) * Scale,
            MatchField.y + (at.y + match::HalfWidth) * Scale};
}

engine::Vec2 ToPitch(float canvasX, float canvasY) {
    return {(canvasX - MatchField.x) / Scale - match::HalfLength,
            (canvasY - MatchField.y) / Scale - match::HalfWidth};
}

float TeamSkill(int team, int cupRound) {
    const Team* known = TeamNumbered(team);
    if (!known) return 0.5f;
    const float skill = 0.1f + 0.2f * static_cast<float>(known->stars - 1);
    return std::min(1.0f, skill + SkillByRound * static_cast<float>(std::max(0, cupRound - 1)));
}

MatchPlay::MatchPlay() : physics_(std::make_unique<match::MatchPhysics>(1)) {}
MatchPlay::~MatchPlay() = default;

void MatchPlay::OnCreate() {
    // The match plays out from the game's seed, so a run under a seed repeats goal for goal.
    physics_ = std::make_unique<match::MatchPhysics>(Rand().Next());
    random_.Seed(Rand().Next());
    Layout();
}

void MatchPlay::OnStart() {
    std::int32_t mine = setup ? setup->playerTeam : Prefs().GetInt(Keys::MyTeam);
    std::int32_t theirs = setup ? setup->opponentTeam : 0;
    if (fixture) {
        mine = fixture->playerTeam;
        theirs = fixture->opponentTeam;
        physics_->SetSkill(0, fixture->playerSkill);
        physics_->SetSkill(1, fixture->opponentSkill);
    } else {
        const bool cup = LevelManager::Instance().Mode != 0;
        physics_->SetSkill(0, TeamSkill(mine));
        physics_->SetSkill(1, TeamSkill(theirs, cup ? Prefs().GetInt(Keys::CurrentRound) : 0));
    }
    sameKit_ = mine == theirs;
    // The ball the player picked in the shop is the one in play.
    if (ball)
        if (auto* image = ball->Get<engine::Image>())
            image->sprite = BallShop::SelectedBall(Prefs());
    const auto caption = [](const engine::Ref<engine::Text>& text, std::int32_t team) {
        const Team* known = TeamNumbered(team);
        if (text && known) text->text = std::string(known->name) + "\n" + StarsOf(*known);
    };
    caption(myTeamCaption, mine);
    caption(opponentCaption, theirs);
    Layout();
}

void MatchPlay::OnDisable() {
    Controls().ClaimKeys(false);
}

void MatchPlay::Steer(engine::Vec2 direction) {
    steer_ = {std::clamp(direction.x, -1.0f, 1.0f), std::clamp(direction.y, -1.0f, 1.0f)};
}

bool MatchPlay::Pass() {
    if (over_ || Clock().timeScale <= 0) return false;
    passQueued_ = true;
    return true;
}

bool MatchPlay::Shoot() {
    if (over_ || Clock().timeScale <= 0) return false;
    shootQueued_ = true;
    return true;
}

void MatchPlay::CheckFullTime() {
    if (over_ || !controller || !controller->stopTimer) return;
    if (fixture) {
        Stop();
    } else if (PlayerGoals() != OpponentGoals()) {
        Finish();
    } else if (!golden_) {
        // Level at full time: play on, and the next goal wins it.
        golden_ = true;
        if (goldenGoal) goldenGoal->SetActive(true);
    }
}

void MatchPlay::OnFixedUpdate() {
    CheckFullTime();
    if (over_) return;
    match::MatchPhysics& m = *physics_;
    const int holder = m.Holder();
    controlled_ =
        holder >= 0 && match::TeamOf(holder) == 0 && match::RoleOf(holder) != match::Role::Keeper
            ? holder
            : match::NearestToBall(m, 0);

    const std::optional<engine::Vec2> steered = autoplay ? std::nullopt : Steering();
    // A man the player steers may be anywhere: in his own half the team mate next nearest the
    // ball goes for it too, so that a slow hand does not leave the way to goal open.
    const int helped = steered && m.Ball().x < 0 ? controlled_ : -1;
    for (int i = 0; i < match::PlayerCount; ++i) {
        // Left alone without the ball, the player's man goes about it as a team mate would;
        // with the ball he waits for the player.
        if (i == controlled_ && !autoplay && (steered || m.Holder() == i)) {
            engine::Vec2 want = steered.value_or(engine::Vec2{});
            const float length = Length(want);
            if (length > 1) want = want / length;
            m.SetIntent(i, want * match::PlayerSpeed);
            if (m.Holder() == i && (passQueued_ || shootQueued_)) {
                const match::Decision kick =
                    shootQueued_ ? match::ShotFor(m, i, random_) : match::PassFor(m, i);
                m.Kick(i, kick.aim, kick.speed);
            }
            continue;
        }
        const match::Decision decision = match::Decide(m, i, random_, helped);
        m.SetIntent(i, decision.run);
        if (decision.kick) m.Kick(i, decision.aim, decision.speed);
    }
    passQueued_ = shootQueued_ = false;

    if (m.Step() < 0) return;
    if (goalSound) goalSound->Play();
    if (golden_) Finish();
}

std::optional<engine::Vec2> MatchPlay::Steering() const {
    if (steer_.x != 0 || steer_.y != 0) return steer_;
    if (keys_.x != 0 || keys_.y != 0) return keys_;
    if (stickPush_) return stickPush_;
    if (!dragTo_) return std::nullopt;
    // A finger on the grass: run to it, and stand once there.
    const engine::Vec2 to = *dragTo_ - physics_->Position(controlled_);
    const float d = Length(to);
    if (d <= DragArrived) return engine::Vec2{};
    return to / d;
}

void MatchPlay::OnUpdate() {
    ReadInput();
    CheckFullTime();
    Layout();
}

void MatchPlay::ReadInput() {
    engine::Input& input = Controls();
    const bool running = Clock().timeScale > 0 && !over_;
    // The arrows and Space are the game's while the match runs; while it is held or over, they
    // move between the buttons of the panels and dialogs again.
    input.ClaimKeys(running);
    using Key = engine::Input::Key;
    keys_ = {(input.KeyHeld(Key::Right) ? 1.0f : 0.0f) - (input.KeyHeld(Key::Left) ? 1.0f : 0.0f),
             (input.KeyHeld(Key::Down) ? 1.0f : 0.0f) - (input.KeyHeld(Key::Up) ? 1.0f : 0.0f)};
    if (running && input.KeyPressed(Key::Space) && controlled_ >= 0) {
        const engine::Vec2 at = physics_->Position(controlled_);
        if (Distance(at, {match::HalfLength, 0}) < SpaceShootsWithin)
            Shoot();
        else
            Pass();
    }
    // Each finger does one thing from its Down to its Up: a thumb on the stick steers with it,
    // a finger on the grass runs the player's man to it, and one on a control is the control's,
    // so a thumb can hold the stick while another finger presses Shoot.
    for (const auto& event : input.PointerEvents()) {
        using Kind = engine::Input::PointerEvent::Kind;
        const bool onStick = stickPush_ && event.pointer == stickPointer_;
        const bool onGrass = dragging_ && event.pointer == dragPointer_;
        if (event.kind == Kind::Down) {
            if (const auto push = running ? StickPush(event.x, event.y, false) : std::nullopt) {
                stickPush_ = push;
                stickPointer_ = event.pointer;
                continue;
            }
            engine::GameObject* hit = Game().HitTest(event.x, event.y);
            if (running && MatchField.Contains(event.x, event.y) &&
                !(hit && hit->Get<engine::Button>())) {
                dragging_ = true;
                dragPointer_ = event.pointer;
                dragTo_ = ToPitch(event.x, event.y);
            }
        } else if (event.kind == Kind::Up) {
            if (onStick) stickPush_.reset();
            if (onGrass) {
                dragging_ = false;
                dragTo_.reset();
            }
        } else if (onStick) {
            // Once held, the stick follows the thumb wherever it slides.
            stickPush_ = StickPush(event.x, event.y, true);
        } else if (onGrass) {
            dragTo_ = ToPitch(event.x, event.y);
        }
    }
    if (!running) stickPush_.reset();
}

std::optional<engine::Vec2> MatchPlay::StickPush(float x, float y, bool anywhere) const {
    const auto* base = stick ? stick->Get<engine::UiRect>() : nullptr;
    if (!base || !stick->ActiveInHierarchy()) return std::nullopt;
    const engine::Rect r = base->Canvas();
    const float radius = r.w / 2;
    const engine::Vec2 push{(x - (r.x + radius)) / radius, (y - (r.y + r.h / 2)) / radius};
    const float length = Length(push);
    if (!anywhere && length > 1) return std::nullopt;
    return length > 1 ? push / length : push;
}

void MatchPlay::Layout() {
    const match::MatchPhysics& m = *physics_;
    for (int i = 0; i < match::PlayerCount; ++i) {
        if (!figures[i]) continue;
        auto* rect = figures[i]->Get<engine::UiRect>();
        if (!rect) continue;
        // The figure stands with its feet on its body's spot.
        const CanvasPoint at = ToCanvas(m.Position(i));
        rect->local.x = at.x - rect->local.w / 2;
        rect->local.y = at.y - rect->local.h * 0.85f;
        // He faces the way he last ran (the art faces right).
        // The body is the figure's second child.
        if (figures[i]->ChildCount() > 1) {
            if (auto* mesh = figures[i]->Child(1).Get<engine::MeshRenderer>())
                mesh->mirrored = m.Facing(i).x < 0;
        }
        if (auto* run = figures[i]->Get<engine::Animation>()) {
            const engine::Vec2 v = m.Velocity(i);
            run->SetEnabled(Clock().timeScale > 0 && Length(v) > 0.5f);
        }
        if (i == controlled_ && marker) {
            if (auto* mark = marker->Get<engine::UiRect>())
                mark->local = {at.x - 9, rect->local.y - 22, 18, 18};
        }
        const int rival = i - match::PlayersPerSide;
        if (rival >= 0 && rivalRings[rival]) {
            rivalRings[rival]->SetActive(sameKit_);
            if (auto* ring = rivalRings[rival]->Get<engine::UiRect>())
                ring->local = {at.x - 28, at.y - 12, 56, 24};
        }
    }
    if (marker) marker->SetActive(controlled_ >= 0 && !over_ && m.Celebration() == 0);
    if (goalBanner) goalBanner->SetActive(m.Celebration() > 0 && !over_);
    if (stick && stickKnob) {
        auto* base = stick->Get<engine::UiRect>();
        auto* knob = stickKnob->Get<engine::UiRect>();
        if (base && knob) {
            const engine::Vec2 push = stickPush_.value_or(engine::Vec2{});
            const float reach = base->local.w / 2 - knob->local.w / 2;
            knob->local.x = base->local.w / 2 - knob->local.w / 2 + push.x * reach;
            knob->local.y = base->local.h / 2 - knob->local.h / 2 + push.y * reach;
        }
    }
    if (ball) {
        if (auto* rect = ball->Get<engine::UiRect>()) {
            const CanvasPoint at = ToCanvas(m.Ball());
            rect->local.x = at.x - rect->local.w / 2;
            rect->local.y = at.y - rect->local.h / 2;
        }
    }
    if (score)
        score->text = std::to_string(PlayerGoals()) + " - " + std::to_string(OpponentGoals());
}

void MatchPlay::Finish() {
    over_ = true;
    const bool won = PlayerGoals() > OpponentGoals();
    const bool cup = LevelManager::Instance().Mode != 0;
    const std::int32_t round = Prefs().GetInt(Keys::CurrentRound);
    if (cup && won && round >= BracketDraw::Final) {
        Crown();
    } else if (controller) {
        if (won) {
            controller->Victory();
            if (cup) Prefs().SetInt(Keys::CurrentRound, round + 1);
        } else {
            controller->Defeat();
            // A lost cup match is the end of the cup: the next one starts from the team choice.
            if (cup) controller->ResetValues();
        }
    }
    // The dialog ends the play: nothing moves behind it.
    Stop();
}

void MatchPlay::Stop() {
    over_ = true;
    Game().SetTimeScale(0);
    Controls().ClaimKeys(false);
}

void MatchPlay::Crown() {
    if (const Team* team = TeamNumbered(Prefs().GetInt(Keys::MyTeam))) {
        const std::string name(team->name);
        if (championFlag) championFlag->sprite = {name, "flag"};
        if (championTeam) championTeam->text = name;
    }
    if (champion) champion->SetActive(true);
    Wallet::Pay(Prefs(), ChampionPrize);
    // The cup is won and over: the next one starts from the team choice.
    if (controller) controller->ResetValues();
}

}  // namespace play
