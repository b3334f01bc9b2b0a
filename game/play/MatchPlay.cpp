#include "game/play/MatchPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "game/data/Kits.h"
#include "game/data/Teams.h"
#include "game/play/ClockText.h"
#include "game/play/MatchAi.h"
#include "game/play/Shootout.h"

namespace play {

namespace {

using engine::Vec2;

// A team's skill: a one-star team's, what each further star adds, and a side's that nothing is
// known of, as the physics plays it until told otherwise. A cup opponent's skill rises by
// SkillByRound for each round after the first.
constexpr float OneStarSkill = 0.1f, SkillPerStar = 0.2f, EvenSkill = 0.5f;
constexpr float SkillByRound = 0.1f;
// The player's man with the ball, steered harder than this, bends round opponents in his way.
constexpr float DodgeAssist = 0.3f;
// He bends this share of the way a computer's dribbler would.
constexpr float DodgeShare = 0.3f;
// A goal's replay shows this many steps of play before it, and holds its last picture, the
// ball in the net, for the second figure.
constexpr std::size_t ReplaySteps = 150;
constexpr std::size_t ReplayHold = 30;
// The banner's writing: dark on a light shirt, white on a dark one.
constexpr engine::Color DarkInk{20, 24, 32, 255}, LightInk{250, 250, 250, 255};
// The golden goal lasts this long before a shoot-out settles the match.
constexpr float GoldenGoalSeconds = 120.0f;

// Two counts as a score reads: "2-1", the player's side first.
std::string Pair(int mine, int theirs) {
    return std::to_string(mine) + "-" + std::to_string(theirs);
}
// While the ball is loose or the other side's, the player's man changes for a team mate only
// one this much nearer the ball, so the marker does not flicker between two.
constexpr float SwitchMargin = 3.0f;
// A person's reaction, in fixed steps: what the player does this soon after a change was meant
// for what came before it.
constexpr int ReactionSteps = 15;
// After a change of man the stick steers the new one once it has moved this far (each part
// -1 to 1) from where it was held for the man before: about 30 degrees at full push.
constexpr float FreshPush = 0.5f;
// A change of man is shown this long: the marker over him starts bigger and shrinks.
constexpr float SwitchShown = 0.6f;
constexpr float MarkerSize = 28.0f;
constexpr float MarkerGrowth = 20.0f;
// The camera runs after where the ball will be in a moment, closing this share of the gap a
// second, and keeps the pitch and a margin round it (more above, under the scoreboard) in view.
// It lets the ball roam a box round the middle of the view before it moves, so the picture
// stands still (and costs less to draw) while play stays in the middle, and it stops once it is
// within a pixel of where it is going.
constexpr float LookAhead = 0.25f;
constexpr float FollowRate = 5.0f;
constexpr Vec2 FreeRoam{4.0f, 2.5f};
constexpr float Settled = 1.0f / ViewScale;
constexpr float ViewMarginX = 3.0f;
constexpr float ViewMarginY = 3.5f;
// The dots of the small map, and the one of the player's man.
// Sized to be read on a small phone, whose screen shows two pixels of the picture in one.
constexpr float MapDot = 16.0f;
constexpr float MapDotControlled = 22.0f;
constexpr float MapBallDot = 10.0f;
constexpr float MapInset = 4.0f;
// A shirt darker than this (0 to 255) is lightened by this share for its dot on the map.
constexpr int MapDarkest = 90;
constexpr float MapLightening = 0.45f;

// The point the camera may look at, nearest `at`, for a view `width` canvas units wide: the view
// never shows more than the margin beyond the pitch.
Vec2 InView(Vec2 at, float width) {
    const float x =
        std::max(0.0f, match::HalfLength + match::GoalDepth + ViewMarginX - width / 2 / ViewScale);
    const float y = match::HalfWidth + ViewMarginY - engine::CanvasHeight / 2 / ViewScale;
    return {std::clamp(at.x, -x, x), std::clamp(at.y, -y, y)};
}

// A side's dot on the dark map: its shirt's colour, lightened when it is too dark to show.
engine::Color MapColour(const Kit& kit) {
    const auto brightness = [](engine::Color c) { return (3 * c.r + 6 * c.g + c.b) / 10; };
    if (brightness(kit.shirt) >= MapDarkest) return kit.shirt;
    const auto lighter = [](std::uint8_t v) {
        return static_cast<std::uint8_t>(v + (255 - v) * MapLightening);
    };
    return {lighter(kit.shirt.r), lighter(kit.shirt.g), lighter(kit.shirt.b), 255};
}

std::string Metres(float value) {
    // Two decimals, without a minus sign on a value that rounds to zero.
    if (std::abs(value) < 0.005f) value = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

float TeamSkill(int team, int cupRound) {
    const Team* known = TeamNumbered(team);
    if (!known) return EvenSkill;
    const float skill = OneStarSkill + SkillPerStar * static_cast<float>(known->stars - 1);
    return std::min(1.0f, skill + SkillByRound * static_cast<float>(std::max(0, cupRound - 1)));
}

MatchPlay::MatchPlay() : physics_(std::make_unique<match::MatchPhysics>(1)) {}
MatchPlay::~MatchPlay() = default;

void MatchPlay::OnCreate() {
    // The match plays out from the game's seed, so a run under a seed repeats goal for goal.
    physics_ = std::make_unique<match::MatchPhysics>(Rand().Next());
    random_.Seed(Rand().Next());
    camera_ = InView(physics_->Ball(), ViewWidth());
    controlled_ = match::NearestToBall(*physics_, 0);
    FindParts();
    Layout();
}

void MatchPlay::OnStart() {
    const Fixture& fixture = setup.fixture;
    const std::int32_t mine = fixture.playerTeam, theirs = fixture.opponentTeam;
    physics_->SetSkill(0, fixture.playerSkill);
    physics_->SetSkill(1, fixture.opponentSkill);
    if (fixture.position) Place(*fixture.position);
    teams_ = {mine, theirs};
    if (ball)
        if (auto* image = ball->Get<engine::Image>()) image->sprite = setup.ball;
    const auto caption = [](const engine::Ref<engine::Text>& text, std::int32_t team) {
        const Team* known = TeamNumbered(team);
        if (text && known) text->text = std::string(known->name) + "\n" + StarsOf(*known);
    };
    caption(myTeamCaption, mine);
    caption(opponentCaption, theirs);
    // The map's dots in the kits the sides wear, which never clash.
    const Team* teams[2] = {TeamNumbered(mine), TeamNumbered(theirs)};
    if (teams[0] && teams[1]) {
        const auto kits = Kits::Choose(*teams[0], *teams[1]);
        for (int side = 0; side < 2; ++side) kits_[side] = Kits::Colours(*teams[side], kits[side]);
        for (int i = 0; i < match::PlayerCount; ++i)
            if (mapMen[i]) mapMen[i]->color = MapColour(kits_[match::TeamOf(i)]);
    }
    Layout();
}

bool MatchPlay::Act(const Action& action) {
    if (const auto* steer = std::get_if<action::Steer>(&action)) {
        steer_ = steer->direction;
        if (steer_)
            steer_ = Vec2{std::clamp(steer_->x, -1.0f, 1.0f), std::clamp(steer_->y, -1.0f, 1.0f)};
        return true;
    }
    const auto* shoot = std::get_if<action::Shoot>(&action);
    const bool kick = std::holds_alternative<action::Pass>(action) || (shoot && !shoot->shot);
    if (!kick || over_ || Clock().timeScale <= 0 || (shootout && shootout->Running())) return false;
    (shoot ? shootQueued_ : passQueued_) = true;
    return true;
}

float MatchPlay::GoldenGoalLeft() const {
    if (!golden_) return GoldenGoalSeconds;
    return std::max(0.0f,
                    GoldenGoalSeconds - static_cast<float>(goldenSteps_) * match::StepSeconds);
}

int MatchPlay::Winner() const {
    if (!over_) return -1;
    if (PlayerGoals() != OpponentGoals()) return PlayerGoals() > OpponentGoals() ? 0 : 1;
    return shootout ? shootout->Tally().Winner() : -1;
}

std::string MatchPlay::ScoreLine() const {
    std::string line = Pair(PlayerGoals(), OpponentGoals());
    if (shootout && shootout->Running()) {
        const PenaltyTally& tally = shootout->Tally();
        line += " (" + Pair(tally.scored[0], tally.scored[1]) + " on penalties)";
    }
    return line;
}

std::string ScorersLine(const std::vector<GoalScored>& goals, const std::string& playerSide,
                        const std::string& opponentSide) {
    std::string line;
    for (int side = 0; side < 2; ++side) {
        std::string minutes;
        for (const GoalScored& goal : goals) {
            if (goal.side != side) continue;
            if (!minutes.empty()) minutes += ", ";
            minutes += std::to_string(goal.minute) + "'";
        }
        if (minutes.empty()) continue;
        if (!line.empty()) line += "   ";
        line += (side == 0 ? playerSide : opponentSide) + " " + minutes;
    }
    return line.empty() ? "No goals" : line;
}

std::string MatchPlay::Scorers() const {
    const auto name = [](std::int32_t team, const char* otherwise) {
        const Team* known = TeamNumbered(team);
        return known ? std::string(known->name) : std::string(otherwise);
    };
    // A side against itself is told apart as the result's other lines tell it.
    return ScorersLine(goals_, name(teams_[0], "You"),
                       teams_[0] == teams_[1] ? "Rivals" : name(teams_[1], "Opponents"));
}

std::string MatchPlay::Ending() const {
    const std::string goals = Pair(PlayerGoals(), OpponentGoals());
    if (shootout && shootout->Running()) {
        const PenaltyTally& tally = shootout->Tally();
        return goals + ", " + Pair(tally.scored[0], tally.scored[1]) + " on penalties";
    }
    return golden_ ? goals + " with the golden goal" : "Full time: " + goals;
}

const char* MatchPlay::Phase() const {
    if (over_) return "over";
    if (shootout && shootout->Running()) return "shootout";
    if (!kickedOff_) return "kickoff";
    if (physics_->Celebration() > 0) return "goal";
    return golden_ ? "golden" : "play";
}

std::string MatchPlay::Report() const {
    const match::MatchPhysics& m = *physics_;
    const ClockParts clock = SplitClock(golden_ ? GoldenGoalLeft() : clockLeft_);
    std::string out = "match: clock " + ClockText(clock.minutes, clock.seconds) + " score " +
                      Pair(PlayerGoals(), OpponentGoals()) + " phase " + Phase() + "\n";
    out += "pitch " + std::to_string(static_cast<int>(2 * match::HalfLength)) + " " +
           std::to_string(static_cast<int>(2 * match::HalfWidth)) + " goal " +
           std::to_string(static_cast<int>(2 * match::GoalHalfWidth)) + "\n";
    out += "ball " + Metres(m.Ball().x) + " " + Metres(m.Ball().y) + " height 0.00 holder " +
           std::to_string(m.Holder()) + "\n";
    for (int i = 0; i < match::PlayerCount; ++i) {
        out += "man " + std::to_string(i) + " side " + std::to_string(match::TeamOf(i)) + " at " +
               Metres(m.Position(i).x) + " " + Metres(m.Position(i).y);
        if (match::RoleOf(i) == match::Role::Keeper) out += " keeper";
        if (i == controlled_) out += " controlled";
        out += "\n";
    }
    if (shootout && shootout->Running()) {
        const PenaltyTally& tally = shootout->Tally();
        out += "penalties " + Pair(tally.scored[0], tally.scored[1]) + " taken " +
               Pair(tally.taken[0], tally.taken[1]) + " kicker " +
               std::to_string(tally.Decided() ? -1 : tally.Kicker());
        if (shootout->Ready()) out += " ready";
        out += "\n";
    }
    return out;
}

void MatchPlay::Listen(std::function<void(const MatchEvent&)> listener) {
    listeners_.push_back(std::move(listener));
}

void MatchPlay::Tell(const MatchEvent& event) {
    // A listener may listen on: the list can grow while it is told.
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i](event);
}

void MatchPlay::KickOff() {
    if (kickedOff_) return;
    kickedOff_ = true;
    Tell({.kind = MatchEvent::Kind::KickOff});
}

void MatchPlay::ClockMoved(float secondsLeft, bool ranOut) {
    clockLeft_ = secondsLeft;
    timeUp_ = timeUp_ || ranOut;
}

void MatchPlay::CheckFullTime() {
    if (over_ || !timeUp_) return;
    if (!toldTimeUp_) {
        toldTimeUp_ = true;
        Tell({.kind = MatchEvent::Kind::TimeUp});
        if (over_) return;
    }
    if (!setup.decider) {
        Stop();
        Tell({.kind = MatchEvent::Kind::Result, .side = Winner()});
    } else if (PlayerGoals() != OpponentGoals()) {
        Finish();
    } else if (!golden_) {
        // Level at full time: play on, and the next goal wins it.
        golden_ = true;
        if (goldenGoal) goldenGoal->SetActive(true);
        Tell({.kind = MatchEvent::Kind::GoldenGoal});
    } else if (GoldenGoalLeft() <= 0) {
        StartShootout();
    }
}

void MatchPlay::TellPenalties() {
    const PenaltyTally& tally = shootout->Tally();
    for (int side = 0; side < 2; ++side) {
        if (tally.taken[side] == penaltiesTold_[side]) continue;
        penaltiesTold_[side] = tally.taken[side];
        // Kicks are taken one at a time, so a side's last kick went in when its goals went up.
        Tell({.kind = MatchEvent::Kind::ShootoutKick,
              .side = side,
              .scored = scoredTold_[side] != tally.scored[side]});
        scoredTold_[side] = tally.scored[side];
    }
}

void MatchPlay::StartShootout() {
    if (!shootout || shootout->Running()) return;
    if (controls) controls->SetActive(false);
    if (goldenGoal) goldenGoal->SetActive(false);
    const auto name = [](int team) {
        const Team* known = TeamNumbered(team);
        return known ? std::string(known->name) : std::string("Opponents");
    };
    shootout->autoplay = autoplay;
    shootout->ballInPlay = setup.ball;
    shootout->Begin(physics_->Skill(0), physics_->Skill(1), name(teams_[0]), name(teams_[1]),
                    Kits::Worn(teams_[0], teams_[1]));
}

void MatchPlay::OnFixedUpdate() {
    if (shootout && shootout->Running()) {
        shootout->autoplay = autoplay;
        TellPenalties();
        if (shootout->Finished() && !over_) Finish();
        return;
    }
    CheckFullTime();
    if (over_ || (shootout && shootout->Running())) return;
    if (replaying_) {
        if (++replayAt_ >= replay_.size() + ReplayHold) EndReplay();
        return;
    }
    // Once the scorers have celebrated, the goal again before the kick-off.
    if (physics_->Celebration() == 1 && !replay_.empty()) {
        replaying_ = true;
        replayAt_ = 0;
        return;
    }
    PlayStep();
}

bool MatchPlay::SkipReplay() {
    if (!replaying_) return false;
    EndReplay();
    return true;
}

void MatchPlay::EndReplay() {
    replaying_ = false;
    replay_.clear();
}

MatchPlay::Frame MatchPlay::Live() const {
    const match::MatchPhysics& m = *physics_;
    Frame frame;
    frame.ball = m.Ball();
    for (int i = 0; i < match::PlayerCount; ++i) {
        frame.at[i] = m.Position(i);
        frame.facesLeft[i] = m.Facing(i).x < 0;
        frame.runs[i] = Length(m.Velocity(i)) > 0.5f;
    }
    return frame;
}

const MatchPlay::Frame& MatchPlay::Shown() const {
    if (replaying_ && !replay_.empty()) return replay_[std::min(replayAt_, replay_.size() - 1)];
    return shown_;
}

void MatchPlay::Celebrate(int side) {
    const match::MatchPhysics& m = *physics_;
    const int touch = m.LastTouch();
    const bool own = touch >= 0 && match::TeamOf(touch) != side;
    const int minute =
        static_cast<int>(static_cast<float>(played_ - 1) * match::StepSeconds / 60.0f) + 1;
    goals_.push_back({.side = side, .minute = minute, .scorer = touch, .ownGoal = own});
    replay_.assign(history_.begin(), history_.end());
    history_.clear();
    // The banner in the scoring side's shirt: the player's goals in his colours.
    const Kit& kit = kits_[side];
    if (goalBanner)
        if (auto* card = goalBanner->Get<engine::Image>()) card->color = kit.shirt;
    const bool light = 3 * kit.shirt.r + 6 * kit.shirt.g + kit.shirt.b > 10 * 150;
    const auto name = [this](int team) {
        const Team* known = TeamNumbered(teams_[team]);
        return known ? std::string(known->name) : std::string(team == 0 ? "You" : "Opponents");
    };
    const auto number = [touch] {
        return " No. " + std::to_string(touch % match::PlayersPerSide + 1);
    };
    const std::string who = touch < 0 ? name(side)
                            : own     ? "Own goal, " + name(1 - side) + number()
                                      : name(side) + number();
    if (goalScorer) {
        goalScorer->text = who + ", " + std::to_string(minute) + "'";
        goalScorer->color = light ? DarkInk : LightInk;
    }
    if (goalBanner)
        if (auto* title = goalBanner->FindChild("GoalTitle"))
            if (auto* text = title->Get<engine::Text>()) text->color = light ? DarkInk : LightInk;
}

void MatchPlay::ChooseControlled() {
    const match::MatchPhysics& m = *physics_;
    const int holder = m.Holder();
    const int nearest = match::NearestToBall(m, 0);
    int next = controlled_ < 0 ? nearest : controlled_;
    if (holder >= 0 && match::TeamOf(holder) == 0) {
        // A team mate has it, by a pass or a tackle: the player takes him over. Nobody else
        // while he dribbles, and the keeper keeps the ball to himself.
        if (match::RoleOf(holder) != match::Role::Keeper) next = holder;
    } else {
        // Lost, or loose: the team mate nearest the ball, at once when the other side has just
        // won it, otherwise once he is clearly the nearer.
        const bool lost = holder >= 0 && lastHolder_ >= 0 && match::TeamOf(lastHolder_) == 0;
        const float gap =
            Distance(m.Position(next), m.Ball()) - Distance(m.Position(nearest), m.Ball());
        if (lost || gap > SwitchMargin) next = nearest;
    }
    if (holder >= 0) lastHolder_ = holder;
    const bool hasBall = holder >= 0 && holder == next;
    if (next != controlled_ || hasBall != hadBall_) settling_ = ReactionSteps;
    hadBall_ = hasBall;
    if (next != controlled_ && controlled_ >= 0) {
        switched_ = SwitchShown;
        // The push held for the man before is not meant for this one: he plays on as a team
        // mate would until the player moves the stick for him.
        heldAtSwitch_ = Steering();
    }
    controlled_ = next;
}

void MatchPlay::PlayStep() {
    match::MatchPhysics& m = *physics_;
    const std::optional<Vec2> held = Steering();
    const bool active = held.has_value();
    Vec2 want = held.value_or(Vec2{});
    // After a change of man the push held for the man before is not his until it moves; and
    // within a person's reaction of his man changing or of the ball coming or going, the
    // player's hand still answers what was before. Meanwhile his man plays on as a team mate
    // would.
    bool steered = active;
    if (heldAtSwitch_) {
        if (active && Length(want - *heldAtSwitch_) < FreshPush)
            steered = false;
        else
            heldAtSwitch_.reset();
    }
    const bool settling = settling_ > 0;
    if (settling) {
        --settling_;
        steered = false;
    }
    if (!steered) want = {};
    if (Length(want) > 1) want = Normalised(want);
    // A man the player steers may be anywhere: in his own half the team mate next nearest the
    // ball goes for it too, so that a slow hand does not leave the way to goal open.
    const int helped = steered && m.Ball().x < 0 ? controlled_ : -1;
    for (int i = 0; i < match::PlayerCount; ++i) {
        if (i == controlled_ && !autoplay) {
            // His kicks are the player's, passed the way he steers.
            if (m.Holder() == i && (passQueued_ || shootQueued_)) {
                const match::Decision kick =
                    shootQueued_ ? match::ShotFor(m, i, random_) : match::PassFor(m, i, want);
                // The ball going by his own kick is nothing he has to react to.
                m.Kick(i, kick.aim, kick.speed);
            }
            // Steered, he runs where the player steers; let go, he plays on as a team mate
            // would, with the ball too.
            if (steered) {
                // With the ball he goes round a man in his way, as the player means him to,
                // rather than run into him.
                Vec2 run = want;
                if (const std::optional<Vec2> chase = match::ChaseFor(m, i, want)) run = *chase;
                if (m.Holder() == i && Length(want) > DodgeAssist) {
                    const Vec2 way = Normalised(want);
                    const Vec2 around = match::AroundOpponents(m, i, way);
                    run = Normalised(way + (around - way) * DodgeShare) * Length(want);
                }
                m.SetIntent(i, run * match::PlayerSpeed);
                continue;
            }
        }
        const match::Decision decision = match::Decide(m, i, random_, helped);
        m.SetIntent(i, decision.run);
        // Meanwhile he keeps the ball, while the player is steering: whether to pass or shoot
        // is his.
        const bool hisToKick = i == controlled_ && settling && active;
        if (decision.kick && !hisToKick) m.Kick(i, decision.aim, decision.speed);
    }
    passQueued_ = shootQueued_ = false;

    if (golden_) ++goldenSteps_;
    const bool inPlay = m.Celebration() == 0;
    const int scorer = m.Step();
    ++played_;
    if (inPlay) {
        history_.push_back(Live());
        if (history_.size() > ReplaySteps) history_.pop_front();
    }
    // The man the player steers follows what the step did with the ball.
    ChooseControlled();
    if (!inPlay && m.Celebration() == 0) Tell({.kind = MatchEvent::Kind::KickOff});
    if (scorer < 0) return;
    Celebrate(scorer);
    if (goalSound) goalSound->Play();
    Tell({.kind = MatchEvent::Kind::Goal, .side = scorer, .goal = goals_.back()});
    if (golden_ && !over_) Finish();
}

std::optional<Vec2> MatchPlay::Steering() const {
    return autoplay ? std::nullopt : steer_;
}

void MatchPlay::OnUpdate() {
    CheckFullTime();
    if (switched_ > 0) switched_ = std::max(0.0f, switched_ - Clock().deltaTime);
    FollowBall(Clock().deltaTime);
    Layout();
}

float MatchPlay::ViewWidth() const {
    return Game().Screen().width;
}

CanvasPoint MatchPlay::ToCanvas(Vec2 at) const {
    const Vec2 p = (at - camera_) * ViewScale;
    return {ViewWidth() / 2 + p.x, engine::CanvasHeight / 2 + p.y};
}

Vec2 MatchPlay::ToPitch(float canvasX, float canvasY) const {
    return camera_ +
           Vec2{canvasX - ViewWidth() / 2, canvasY - engine::CanvasHeight / 2} / ViewScale;
}

void MatchPlay::FollowBall(float seconds) {
    const Vec2 ahead =
        replaying_ ? Shown().ball : physics_->Ball() + physics_->BallVelocity() * LookAhead;
    // Only the part of the way past the free box is the camera's to go.
    const auto beyond = [](float gap, float free) {
        return gap > free ? gap - free : gap < -free ? gap + free : 0.0f;
    };
    const Vec2 gap{beyond(ahead.x - camera_.x, FreeRoam.x),
                   beyond(ahead.y - camera_.y, FreeRoam.y)};
    const Vec2 to = InView(camera_ + gap, ViewWidth()) - camera_;
    if (std::abs(to.x) < Settled && std::abs(to.y) < Settled) return;
    camera_ = InView(camera_ + to * std::min(1.0f, seconds * FollowRate), ViewWidth());
}

void MatchPlay::FindParts() {
    const auto rectOf = [](const engine::Ref<engine::GameObject>& object) {
        return engine::Ref<engine::UiRect>(object ? object->Get<engine::UiRect>() : nullptr);
    };
    for (int i = 0; i < match::PlayerCount; ++i) {
        FigureParts& parts = parts_[i];
        parts.rect = rectOf(figures[i]);
        // The body is the figure's second child.
        if (figures[i] && figures[i]->ChildCount() > 1)
            parts.body = figures[i]->Child(1).Get<engine::MeshRenderer>();
        if (figures[i]) parts.run = figures[i]->Get<engine::Animation>();
        if (mapMen[i]) parts.mapDot = mapMen[i]->Object().Get<engine::UiRect>();
    }
    ballRect_ = rectOf(ball);
    pitchRect_ = rectOf(pitch);
    markerRect_ = rectOf(marker);
    markerRingRect_ = rectOf(markerRing);
    mapBallRect_ = rectOf(mapBall);
    mapViewRect_ = rectOf(mapView);
}

void MatchPlay::Layout() {
    const match::MatchPhysics& m = *physics_;
    if (!replaying_) shown_ = Live();
    const Frame& f = Shown();
    const CanvasPoint corner = ToCanvas(PitchCorner);
    if (auto* rect = pitchRect_.Get()) {
        rect->local.x = corner.x;
        rect->local.y = corner.y;
    }
    const bool running = Clock().timeScale > 0;
    for (int i = 0; i < match::PlayerCount; ++i) {
        const FigureParts& parts = parts_[i];
        auto* rect = parts.rect.Get();
        if (!rect) continue;
        // The figure stands with its feet on its body's spot.
        const CanvasPoint at = ToCanvas(f.at[i]);
        rect->local.x = at.x - rect->local.w / 2;
        rect->local.y = at.y - rect->local.h * 0.85f;
        // He faces the way he last ran (the art faces right).
        if (auto* body = parts.body.Get()) body->mirrored = f.facesLeft[i];
        if (auto* run = parts.run.Get()) run->SetEnabled(running && f.runs[i]);
        if (i == controlled_) {
            // A new man is shown by a marker that starts big and settles.
            const float size = MarkerSize + MarkerGrowth * switched_ / SwitchShown;
            if (auto* shown = markerRect_.Get())
                shown->local = {at.x - size / 2, rect->local.y - size, size, size};
            if (auto* ring = markerRingRect_.Get())
                ring->local = {at.x - ring->local.w / 2, at.y - ring->local.h / 2, ring->local.w,
                               ring->local.h};
        }
    }
    const bool marked = controlled_ >= 0 && !over_ && m.Celebration() == 0;
    if (marker) marker->SetActive(marked);
    if (markerRing) markerRing->SetActive(marked);
    if (goalBanner) goalBanner->SetActive(m.Celebration() > 0 && !over_ && !replaying_);
    if (replayShown) replayShown->SetActive(replaying_ && !over_);
    if (auto* rect = ballRect_.Get()) {
        const CanvasPoint at = ToCanvas(f.ball);
        rect->local.x = at.x - rect->local.w / 2;
        rect->local.y = at.y - rect->local.h / 2;
    }
    // The texts are formatted again only when what they show changes.
    if (const std::pair goals{PlayerGoals(), OpponentGoals()}; score && goals != shownScore_) {
        shownScore_ = goals;
        score->text = std::to_string(goals.first) + " - " + std::to_string(goals.second);
    }
    if (goldenGoalTime && golden_) {
        const ClockParts left = SplitClock(GoldenGoalLeft());
        if (const std::string& text = goldenClock_.Text(left.minutes, left.seconds);
            goldenGoalTime->text != text)
            goldenGoalTime->text = text;
    }
    LayOutMap();
}

void MatchPlay::LayOutMap() {
    // A point of the pitch on the map, relative to the map's corner.
    const auto onMap = [](Vec2 at) {
        return Vec2{match::HalfLength, match::HalfWidth} * MapScale + Vec2{MapInset, MapInset} +
               at * MapScale;
    };
    const auto dot = [&](const engine::Ref<engine::UiRect>& rect, Vec2 at, float size) {
        const Vec2 p = onMap(at);
        if (auto* shown = rect.Get()) shown->local = {p.x - size / 2, p.y - size / 2, size, size};
    };
    const Frame& f = Shown();
    for (int i = 0; i < match::PlayerCount; ++i)
        dot(parts_[i].mapDot, f.at[i], i == controlled_ ? MapDotControlled : MapDot);
    dot(mapBallRect_, f.ball, MapBallDot);
    // The frame of the view, kept to the map's pitch: beyond its lines the map shows nothing.
    const Vec2 seen = Vec2{ViewWidth(), engine::CanvasHeight} / ViewScale;
    const Vec2 corner{match::HalfLength, match::HalfWidth};
    const Vec2 from = onMap(Vec2{std::max(camera_.x - seen.x / 2, -corner.x),
                                 std::max(camera_.y - seen.y / 2, -corner.y)});
    const Vec2 to = onMap(Vec2{std::min(camera_.x + seen.x / 2, corner.x),
                               std::min(camera_.y + seen.y / 2, corner.y)});
    if (auto* view = mapViewRect_.Get())
        view->local = {from.x, from.y, to.x - from.x, to.y - from.y};
}

void MatchPlay::Finish() {
    over_ = true;
    // The result says how the match ended; the golden goal's clock has nothing left to count.
    if (goldenGoal) goldenGoal->SetActive(false);
    Tell({.kind = MatchEvent::Kind::Result, .side = Winner()});
    // The result ends the play: nothing moves behind it.
    Stop();
}

void MatchPlay::Place(const Position& position) {
    std::array<Vec2, match::PlayerCount> spots;
    for (int i = 0; i < match::PlayerCount; ++i) spots[i] = match::MatchPhysics::HomeSpot(i);
    for (const Placed& placed : position.men)
        if (placed.man >= 0 && placed.man < match::PlayerCount) spots[placed.man] = placed.at;
    physics_->Place(spots, position.ball, position.holder);
    EndReplay();
    history_.clear();
    controlled_ = -1;
    lastHolder_ = -1;
    ChooseControlled();
    camera_ = InView(physics_->Ball(), ViewWidth());
    Layout();
}

void MatchPlay::Stop() {
    over_ = true;
    Game().SetTimeScale(0);
}

}  // namespace play
