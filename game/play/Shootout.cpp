#include "game/play/Shootout.h"

#include <algorithm>

#include "engine/Engine.h"
#include "game/shop/BallShop.h"

namespace play {

namespace {

// The computer takes a moment over its kick; every kick's end is shown a while before the next,
// and the last one's longer, before the match's dialog.
constexpr float ComputerRunUp = 1.0f;
constexpr float AfterKick = 1.6f;
constexpr float AfterLast = 2.5f;
constexpr engine::Color Scored{60, 200, 90, 255};
constexpr engine::Color Missed{220, 60, 60, 255};
constexpr engine::Color ToCome{120, 130, 145, 160};

void Place(const engine::Ref<engine::GameObject>& object, engine::Rect rect) {
    if (!object) return;
    if (auto* ui = object->Get<engine::UiRect>()) ui->local = rect;
}

// The canvas rectangle between two projected corners.
engine::Rect Spanning(Camera::Point topLeft, Camera::Point bottomRight) {
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

}  // namespace

Shootout::Shootout() = default;
Shootout::~Shootout() = default;

void Shootout::Begin(float mySkill, float theirSkill, const std::string& myTeam,
                     const std::string& theirTeam) {
    skill_ = {mySkill, theirSkill};
    teams_ = {myTeam, theirTeam};
    // Goal 0 is the opponents', kept by their keeper; goal 1 the player's, kept by his.
    for (int side = 0; side < 2; ++side) {
        goals_[side].physics = std::make_unique<ShotPhysics>();
        goals_[side].keeper =
            std::make_unique<Keeper>(*goals_[side].physics, PenaltyKeeper(skill_[1 - side]));
    }
    random_.Seed(Rand().Next());
    tally_ = {};
    kicks_ = {};
    running_ = true;
    finished_ = false;
    Object().SetActive(true);
    for (int side = 0; side < 2; ++side)
        if (names[side]) names[side]->text = teams_[side];
    // The ball the player picked in the shop is the one on the spot.
    const engine::Sprite sprite = BallShop::SelectedBall(Prefs());
    for (const auto& picture : {ball, ballBehindKeeper, shadow})
        if (picture)
            if (auto* image = picture->Get<engine::Image>()) image->sprite = sprite;
    camera_.Behind(0, -PenaltySpotDistance);
    LayOutGoal();
    NextKick();
}

void Shootout::NextKick() {
    kicker_ = tally_.Kicker();
    Goalmouth& at = goals_[Defending()];
    at.physics->PlaceBall(0, -PenaltySpotDistance);
    at.keeper->Ready(0, -PenaltySpotDistance);
    // The keeper in the goal is the other side's, in his team's kit.
    if (keeper)
        if (auto* image = keeper->Get<engine::Image>())
            image->sprite = {teams_[1 - kicker_], "figure"};
    queued_.reset();
    reported_ = false;
    nextIn_ = -1;
    computerIn_ = kicker_ == 1 || autoplay ? ComputerRunUp : -1;
    if (kickerText) {
        const std::string whose = kicker_ == 0 ? "your kick" : teams_[1] + " to kick";
        kickerText->text = tally_.taken[kicker_] >= PenaltiesEach ? "Sudden death: " + whose
                           : kicker_ == 0                         ? "Your kick"
                                                                  : whose;
    }
    if (resultText) resultText->text.clear();
    ShowTally();
}

bool Shootout::Ready() const {
    const ShotPhysics& physics = Physics();
    return running_ && kicker_ == 0 && !autoplay && !physics.Kicked() && !queued_ && nextIn_ < 0 &&
           !tally_.Decided();
}

bool Shootout::Shoot(const Shot& shot) {
    if (!Ready()) return false;
    queued_ = shot;
    return true;
}

void Shootout::OnFixedUpdate() {
    if (!running_ || finished_) return;
    Goalmouth& at = goals_[Defending()];
    // Autoplay switched on while the player's kick waits: the computer takes it; switched off
    // before the computer has run up to it, the player does.
    const bool waiting = !at.physics->Kicked() && !queued_ && nextIn_ < 0;
    if (autoplay && computerIn_ < 0 && waiting) computerIn_ = ComputerRunUp;
    if (!autoplay && kicker_ == 0) computerIn_ = -1;
    if (computerIn_ >= 0) {
        computerIn_ -= StepSeconds;
        if (computerIn_ < 0) queued_ = PenaltyFor(skill_[kicker_], random_);
    }
    if (queued_) {
        at.physics->Kick(*queued_);
        queued_.reset();
    }
    at.keeper->Step();
    at.physics->Step();
    Judge();
    if (nextIn_ >= 0) {
        nextIn_ -= StepSeconds;
        if (nextIn_ >= 0) return;
        if (tally_.Decided())
            finished_ = true;
        else
            NextKick();
    }
}

void Shootout::Judge() {
    const ShotPhysics& physics = Physics();
    const Outcome outcome = physics.Result();
    if (!physics.Kicked() || outcome == Outcome::None || reported_) return;
    reported_ = true;
    tally_.Record(kicker_, outcome == Outcome::Goal);
    kicks_[kicker_].push_back(outcome == Outcome::Goal);
    ShowTally();
    if (resultText) resultText->text = OutcomeText(outcome);
    if (tally_.Decided()) {
        const int winner = tally_.Winner();
        const std::string score =
            std::to_string(tally_.scored[winner]) + "-" + std::to_string(tally_.scored[1 - winner]);
        if (kickerText)
            kickerText->text = winner == 0 ? "You win " + score + " on penalties"
                                           : teams_[1] + " win " + score + " on penalties";
    }
    nextIn_ = tally_.Decided() ? AfterLast : AfterKick;
}

void Shootout::ShowTally() {
    for (int side = 0; side < 2; ++side) {
        // Beyond five kicks each, the marks show the kicks of sudden death, five at a time.
        const std::vector<bool>& kicks = kicks_[side];
        const std::size_t first =
            kicks.empty() ? 0 : (kicks.size() - 1) / PenaltiesEach * PenaltiesEach;
        for (std::size_t k = 0; k < PenaltiesEach; ++k) {
            if (const auto& mark = marks[side][k]) {
                const std::size_t kick = first + k;
                mark->color = kick >= kicks.size() ? ToCome : kicks[kick] ? Scored : Missed;
            }
        }
    }
    if (tallyText)
        tallyText->text =
            std::to_string(tally_.scored[0]) + " - " + std::to_string(tally_.scored[1]);
}

void Shootout::OnUpdate() {
    if (running_) LayOutBall();
}

void Shootout::LayOutGoal() {
    const Camera& cam = camera_;
    Place(sky, {0, 0, engine::CanvasWidth, cam.horizon});
    Place(grass, {0, cam.horizon, engine::CanvasWidth, engine::CanvasHeight - cam.horizon});
    // A line across the pitch at `wy`, `half` metres either side of the middle.
    const auto across = [&](const engine::Ref<engine::GameObject>& line, float wy, float half) {
        Place(line, Spanning(cam.Project(-half, wy + 0.12f, 0), cam.Project(half, wy, 0)));
    };
    across(goalLine, 0, 34);
    across(sixYardLine, -5.5f, 9.16f);
    across(penaltySpot, -PenaltySpotDistance, 0.15f);
    // The mouth of the goal, with the bar and the posts inside it and the net behind.
    const float outer = GoalHalfWidth + 2 * FrameRadius;
    const engine::Rect mouth =
        Spanning(cam.Project(-outer, 0, BarHeight + 2 * FrameRadius), cam.Project(outer, 0, 0));
    Place(goal, mouth);
    const float frame = std::max(2 * FrameRadius * cam.Project(0, 0, 0).scale, 3.0f);
    Place(bar, {0, 0, mouth.w, frame});
    Place(leftPost, {0, 0, frame, mouth.h});
    Place(rightPost, {mouth.w - frame, 0, frame, mouth.h});
    engine::Rect back = Spanning(cam.Project(-GoalHalfWidth, NetDepth, BarHeight),
                                 cam.Project(GoalHalfWidth, NetDepth, 0));
    back.x -= mouth.x;
    back.y -= mouth.y;
    Place(net, back);
}

void Shootout::LayOutBall() {
    const Camera& cam = camera_;
    const ShotPhysics& physics = Physics();
    const Blocker& k = physics.BlockerAt(goals_[Defending()].keeper->Index());
    const auto feet = cam.Project(k.x, k.y, 0);
    const float w = 2 * k.halfWidth * feet.scale, h = (k.height - 0.05f) * feet.scale;
    Place(keeper, {feet.x - w / 2, feet.y - h, w, h});

    // Once past the keeper the ball is drawn behind him.
    const BallState& b = physics.Ball();
    const auto centre = cam.Project(b.x, b.y, b.z);
    const float size = 2 * BallRadius * centre.scale;
    const engine::Rect rect{centre.x - size / 2, centre.y - size / 2, size, size};
    const bool behind = b.y > k.y;
    Place(ballBehindKeeper, behind ? rect : engine::Rect{});
    Place(ball, behind ? engine::Rect{} : rect);
    const auto ground = cam.Project(b.x, b.y, 0);
    Place(shadow, {ground.x - size * 0.55f, ground.y - size * 0.2f, size * 1.1f, size * 0.4f});
}

}  // namespace play
