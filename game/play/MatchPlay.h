#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "engine/Vec2.h"
#include "game/data/Teams.h"
#include "game/play/Actions.h"
#include "game/play/ClockText.h"
#include "game/play/MatchPhysics.h"

namespace play {

class Shootout;

// The match is seen from above through a camera that follows the ball, at this many canvas
// pixels a metre. A small map in the corner shows the whole pitch.
inline constexpr float ViewScale = 34.0f;
// The pitch's markings hang from one panel that the camera moves: it spans the pitch and a
// margin of this many metres round it, its top left corner at PitchCorner.
inline constexpr float PitchMargin = 3.0f;
inline constexpr engine::Vec2 PitchCorner{-match::HalfLength - PitchMargin,
                                          -match::HalfWidth - PitchMargin};
// Where a point of the pitch lies on that panel, in canvas pixels from its corner.
inline engine::Vec2 OnPitchPanel(engine::Vec2 at) {
    return (at - PitchCorner) * ViewScale;
}
// The small map: the whole pitch at this many pixels a metre, in this rectangle of the canvas.
inline constexpr float MapScale = 4.0f;
inline constexpr engine::Rect MapRect{904, 16, 2 * match::HalfLength* MapScale + 8,
                                      2 * match::HalfWidth* MapScale + 8};

// A goal scored in play: by which side (0 the player's) and in which minute of the match, the
// first minute being 1, as football counts them; the golden goal's minutes follow full time's.
// The banner also says who put the ball in: the scorer, of the other side for an own goal, -1
// when nobody touched it.
struct GoalScored {
    int side = 0;
    int minute = 1;
    int scorer = -1;
    bool ownGoal = false;
    friend bool operator==(const GoalScored&, const GoalScored&) = default;
};

// The scorers of a match for its result, each side's minutes after its name, the player's side
// first and a side without goals left out: "Frostvale 2', 4'  Harbor City 3'"; "No goals" for
// none.
std::string ScorersLine(const std::vector<GoalScored>& goals, const std::string& playerSide,
                        const std::string& opponentSide);

struct CanvasPoint {
    float x, y;
};

// How well a team plays (the skill of MatchPhysics::SetSkill): by its stars, from OneStarSkill
// for one star and SkillPerStar more for each star after it; an even match's skill for a team
// number the game does not know. A cup opponent plays better with every round the player has
// reached: `cupRound` counts the rounds from the first, and is 0 for a quick match.
float TeamSkill(int team, int cupRound = 0);

// A man put on a spot of the pitch, numbered as the physics numbers its players: the player's
// side first, each side's keeper first.
struct Placed {
    int man = 0;
    engine::Vec2 at;
};

// Where the play goes on from, in metres with the player's side attacking towards +x: the men
// listed stand on their spots, the others on their places in the formation, all of them still,
// and the ball lies at the feet of `holder`, or at `ball` when that is -1.
struct Position {
    std::vector<Placed> men;
    int holder = -1;
    engine::Vec2 ball{};
};

// Which teams play a match, how well, the score at kick-off, and where the play starts when not
// from the kick-off.
struct Fixture {
    int playerTeam = 0, opponentTeam = 0;
    float playerSkill = 0.5f, opponentSkill = 0.5f;
    int playerGoals = 0, opponentGoals = 0;
    std::optional<Position> position;
};

// All the play needs to know of a match before it starts, handed in by whoever runs the scene
// round it (the team choice and the cup, or a level).
struct MatchSetup {
    Fixture fixture;
    // The picture of the ball in play: the one the player picked in the shop.
    engine::Sprite ball{"Ball0", "ball"};
    // A level score at full time is played on to a golden goal and then a shoot-out. Without it
    // the match only stops at full time, for a scene that judges the result itself.
    bool decider = true;
};

// What happens in a match, told to whoever listens as it happens.
struct MatchEvent {
    enum class Kind {
        KickOff,       // play starts, at the start and again after every goal
        Goal,          // `goal` says who scored when; `side` is the scoring side
        TimeUp,        // the clock has run out
        GoldenGoal,    // level at full time: the next goal wins
        ShootoutKick,  // `side` took a penalty, `scored` says whether it went in
        Result,        // the match is over; `side` won, -1 when it ended level with no decider
    };
    Kind kind = Kind::KickOff;
    // The side the event is about, 0 the player's; -1 for none.
    int side = -1;
    GoalScored goal{};
    bool scored = false;
    friend bool operator==(const MatchEvent&, const MatchEvent&) = default;
};

// The play of a match: owns the physics, steps it on fixed steps of scaled time (so nothing
// moves before kick-off or while paused), lets the computer play everyone but the player's
// man while the player steers him, keeps the score and ends the match at full time, which the
// match clock's owner tells it. Level at full time, the next goal wins; still level once the
// golden goal's time (GoldenGoalLeft) has run out, a penalty shoot-out decides. It takes the
// match as a MatchSetup and tells its listeners what happens (MatchEvent); what a result pays or
// opens is theirs. It moves the scene's figures and ball to where their bodies are every frame,
// seen through a camera that follows the ball, and the dots of the small map.
class MatchPlay : public engine::Behaviour {
public:
    // The scene's objects, set by the scene builder: the figures in team order (the player's
    // keeper first), the ball, the marker over the controlled player, the score, the golden
    // goal banner and the time left on it.
    std::array<engine::Ref<engine::GameObject>, match::PlayerCount> figures;
    engine::Ref<engine::GameObject> ball, marker, markerRing, goldenGoal;
    engine::Ref<engine::Text> goldenGoalTime;
    // The banner shown while a goal is celebrated, in the scoring side's shirt, with the line
    // that says who scored, and the crowd's roar. Then the replay of the goal, with its caption
    // and the skip control that covers the screen, so that a tap anywhere ends it.
    engine::Ref<engine::GameObject> goalBanner;
    engine::Ref<engine::Text> goalScorer;
    engine::Ref<engine::AudioSource> goalSound;
    engine::Ref<engine::GameObject> replayShown;
    engine::Ref<engine::Text> score;
    // The match to play, set before it starts.
    MatchSetup setup;
    // The panel of the pitch's markings, which the camera moves.
    engine::Ref<engine::GameObject> pitch;
    // The small map: a dot for every man and the ball, and the frame of what the camera sees.
    std::array<engine::Ref<engine::Image>, match::PlayerCount> mapMen;
    engine::Ref<engine::GameObject> mapBall, mapView;
    // The controls the play is steered with (see MatchControls): the on-screen stick and the pass
    // and shoot buttons; all hidden for the shoot-out.
    engine::Ref<engine::GameObject> controls;
    // The penalty shoot-out, hidden until one is needed.
    engine::Ref<Shootout> shootout;
    // The kick-off panel's captions under the two flags: each team's name and stars.
    engine::Ref<engine::Text> myTeamCaption, opponentCaption;

    MatchPlay();
    ~MatchPlay() override;

    void OnCreate() override;
    // Plays the match the set-up describes.
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

    // The player's side played by the computer too, in play and in a shoot-out.
    bool autoplay = false;
    // Takes the player's action: a Steer holds until the next one; a Pass or a Shoot without a
    // shot is taken at the next fixed step if the controlled player then has the ball. False
    // for an action the match does not take: a Pass or a Shoot while it is not being played
    // (before kick-off, paused, over, in a shoot-out), and a shot, a press or the back key,
    // which are not the match's to take.
    bool Act(const Action& action);
    // The pass and shoot controls' actions.
    bool Pass() { return Act(action::Pass{}); }
    bool Shoot() { return Act(action::Shoot{}); }
    // The way the player steers his man, as the last Steer gave it; none when he does not.
    const std::optional<engine::Vec2>& Steered() const { return steer_; }

    // Ends the match where it stands: nothing moves any more and the controls are left alone.
    void Stop();
    // Puts the men and the ball where `position` says, at once, ending any goal's celebration
    // or replay, and the player steers the man it gives the ball to, or else the one nearest it.
    // The replay of the next goal goes back no further than this.
    void Place(const Position& position);

    // Hears every event of the match from now on, in the order they happen.
    void Listen(std::function<void(const MatchEvent&)> listener);
    // The start of play, once the player has seen who plays: until then the match is at its
    // kick-off.
    void KickOff();
    // Told by the match clock's owner whenever the clock moves, with the seconds left on it and
    // whether it has run out; the play then looks at full time when it next steps or updates.
    void ClockMoved(float secondsLeft, bool ranOut);

    // The player's goals and the opponents', a fixture's starting score included.
    int PlayerGoals() const { return setup.fixture.playerGoals + physics_->Goals(0); }
    int OpponentGoals() const { return setup.fixture.opponentGoals + physics_->Goals(1); }
    // Whether a goal's replay is showing; SkipReplay ends it at once (false when none is), and
    // the kick-off follows.
    bool Replaying() const { return replaying_; }
    bool SkipReplay();
    bool GoldenGoal() const { return golden_; }
    // Seconds of golden goal left before a shoot-out.
    float GoldenGoalLeft() const;
    bool Over() const { return over_; }
    // The side that won (0 the player's), by goals or on penalties; -1 until the match is over.
    int Winner() const;
    // "2-1", or "2-2 (4-3 on penalties)" once a shoot-out has begun.
    std::string ScoreLine() const;
    // How the match ended, for its result: "Full time: 2-1", "2-1 with the golden goal" or
    // "2-2, 4-3 on penalties", the player's side first.
    std::string Ending() const;
    // The goals scored in play, in order; a fixture's starting score has none.
    const std::vector<GoalScored>& Goals() const { return goals_; }
    // The scorers' line of the result, by the two teams' names.
    std::string Scorers() const;
    // What the match is at: kickoff, play, goal (its celebration and replay), golden, shootout
    // or over.
    const char* Phase() const;
    // The pitch as the player sees it, in metres with the player's side attacking towards +x:
    // the clock, the score and the phase, the pitch's size, the ball and every man, one a line.
    std::string Report() const;
    int Controlled() const { return controlled_; }
    const match::MatchPhysics& Physics() const { return *physics_; }

    // The canvas point of a point of the pitch through the camera as it stands, and back.
    CanvasPoint ToCanvas(engine::Vec2 at) const;
    engine::Vec2 ToPitch(float canvasX, float canvasY) const;
    // The point of the pitch in the middle of the view.
    engine::Vec2 CameraAt() const { return camera_; }

private:
    // The width of the canvas the match is seen on, which the screen's shape decides: the camera
    // looks at the middle of the screen the player holds, however wide.
    float ViewWidth() const;
    // Where the player steers his man; none when he does not steer at all, or the computer
    // plays his side.
    std::optional<engine::Vec2> Steering() const;
    // Who the player steers: the team mate who gets the ball, the one nearest it when the ball
    // is lost or loose and he is clearly nearer; never another while one of the side has it.
    void ChooseControlled();
    void PlayStep();
    void CheckFullTime();
    void StartShootout();
    void FollowBall(float seconds);
    void Layout();
    void LayOutMap();
    // Finds, once the scene is built, the parts of its objects that the layout moves every frame.
    void FindParts();
    void Finish();
    void Tell(const MatchEvent& event);
    // Tells of the shoot-out's kicks taken since it last looked.
    void TellPenalties();

    // Where everything stood in one step: what the layout shows, live or in a replay.
    struct Frame {
        engine::Vec2 ball;
        std::array<engine::Vec2, match::PlayerCount> at;
        std::array<bool, match::PlayerCount> facesLeft{}, runs{};
    };
    Frame Live() const;
    const Frame& Shown() const;
    // Records a goal just scored by `side` and dresses the banner for it.
    void Celebrate(int side);
    void EndReplay();

    std::unique_ptr<match::MatchPhysics> physics_;
    // The last steps of play, and the replay being shown from them, and how far it is.
    std::deque<Frame> history_;
    std::vector<Frame> replay_;
    std::size_t replayAt_ = 0;
    bool replaying_ = false;
    Frame shown_;
    // The kits the sides wear, the player's first.
    std::array<Kit, 2> kits_{};
    engine::Random random_;
    int controlled_ = -1;
    // Seconds the switch to another man is still being shown.
    float switched_ = 0;
    engine::Vec2 camera_;
    std::optional<engine::Vec2> steer_;
    // The push the player held when the man he steers changed, until he moves it.
    std::optional<engine::Vec2> heldAtSwitch_;
    // Steps left of the player's reaction to his man changing or taking or losing the ball, and
    // whether his man had the ball after the last step.
    int settling_ = 0;
    bool hadBall_ = false;
    bool passQueued_ = false, shootQueued_ = false;
    // The sides' team numbers, the player's first, as the match started.
    std::array<std::int32_t, 2> teams_{};
    bool golden_ = false, over_ = false;
    // Fixed steps played in the golden goal.
    int goldenSteps_ = 0;
    // Fixed steps played, for the minute of each goal.
    std::uint64_t played_ = 0;
    std::vector<GoalScored> goals_;
    std::vector<std::function<void(const MatchEvent&)>> listeners_;
    // What the match clock last showed, and whether it has run out.
    float clockLeft_ = 0;
    bool timeUp_ = false, toldTimeUp_ = false;
    bool kickedOff_ = false;
    // The shoot-out's kicks and goals already told, each side's.
    std::array<int, 2> penaltiesTold_{}, scoredTold_{};
    // The last man to have had the ball, or -1 before anyone has.
    int lastHolder_ = -1;
    // What the layout moves of each figure and of the small map, looked up once.
    struct FigureParts {
        engine::Ref<engine::UiRect> rect, mapDot;
        engine::Ref<engine::MeshRenderer> body;
        engine::Ref<engine::Animation> run;
    };
    std::array<FigureParts, match::PlayerCount> parts_;
    engine::Ref<engine::UiRect> ballRect_, pitchRect_, markerRect_, markerRingRect_, mapBallRect_,
        mapViewRect_;
    // What the score and the golden goal's clock show, so their texts are formatted only when
    // that changes.
    std::pair<int, int> shownScore_{-1, -1};
    ShownClock goldenClock_;
};

}  // namespace play
