#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Playthrough.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "game/menus/AnimateMMPlayers.h"
#include "game/menus/MenuFixture.h"
#include "game/menus/TaxtureSelection.h"
#include "game/menus/Tutriol.h"

namespace {

using enginetest::Harness;

// A menu figure as the scenes build it: a shadow (child 0), the body wearing the kit (child 1),
// the running animation switched off, and the figure behaviour.
struct Figure {
    AnimateMMPlayers* player = nullptr;
    engine::Animation* animation = nullptr;
    engine::MeshRenderer* body = nullptr;
};

Figure BuildFigure(engine::GameObject& parent, const std::string& name,
                   std::shared_ptr<engine::Material> kit, std::vector<engine::Sprite> sprites) {
    auto& object = parent.AddChild(name);
    object.AddChild("Shadow");
    Figure figure;
    figure.body = &object.AddChild("Body").Add<engine::MeshRenderer>(std::move(kit), "players");
    figure.animation = &object.Add<engine::Animation>();
    figure.animation->clips = {{"Run", 8, 12}};
    figure.animation->defaultClip = "Run";
    figure.player = &object.Add<AnimateMMPlayers>();
    figure.player->sprites = std::move(sprites);
    return figure;
}

float Speed(const Figure& figure) {
    return (*figure.animation)["Run"]->speed;
}

// Frames of 1/8 s: exact in binary, so the times at which the speed changes can be compared as
// they are.
constexpr float Frame = 0.125f;
constexpr float Untouched = -1;

// The times at which ChangeSpeed ran, found by putting a marker speed back before every frame.
std::vector<double> SpeedChanges(Harness& h, const Figure& figure, double seconds,
                                 std::vector<float>* speeds = nullptr) {
    std::vector<double> times;
    while (h.engine.Clock().time < seconds) {
        (*figure.animation)["Run"]->speed = Untouched;
        h.Step(1, Frame);
        const float speed = Speed(figure);
        if (speed != Untouched) {
            times.push_back(h.engine.Clock().time);
            if (speeds) speeds->push_back(speed);
        }
    }
    return times;
}

TEST(AnimateMMPlayers, EveryFigureWearsTheOnlyKitOnItsOwnMaterial) {
    auto kit = std::make_shared<engine::Material>("kit");
    kit->SetTexture(engine::MainTexture, "Plain");
    std::vector<Figure> figures;
    Harness h;
    h.AddScene("Menus", [&](engine::Scene& scene) {
        auto& canvas = scene.Root("Canvas");
        figures = {BuildFigure(canvas, "Left", kit, {"Red"}),
                   BuildFigure(canvas, "Right", kit, {"Red"})};
    });
    h.Start();
    h.Step(10);
    for (const Figure& figure : figures) {
        EXPECT_EQ(figure.body->SharedMaterial()->GetTexture(engine::MainTexture), "Red");
        EXPECT_NE(figure.body->SharedMaterial(), kit);
    }
    // The material the figures were dressed in is shared with the rest of the team.
    EXPECT_EQ(kit->GetTexture(engine::MainTexture), "Plain");
}

TEST(AnimateMMPlayers, FirstActivationSetsUpTwiceAndEveryEnableReplacesTheSchedule) {
    Figure figure;
    Harness h;
    h.AddScene("Menus", [&](engine::Scene& scene) {
        figure = BuildFigure(scene.Root("Canvas"), "Figure", nullptr, {"Red", "Blue"});
    });
    h.Start();
    // The enable that comes with creation has switched the animation on and made it loop.
    EXPECT_TRUE(figure.animation->Enabled());
    EXPECT_TRUE(figure.animation->loop);
    EXPECT_EQ(figure.player->anim.Get(), figure.animation);
    figure.animation->SetEnabled(false);
    figure.animation->loop = false;
    // The start in the next frame does it all again.
    h.Step(1, Frame);
    EXPECT_TRUE(figure.animation->Enabled());
    EXPECT_TRUE(figure.animation->loop);

    // One schedule runs: the one set up on start, a frame after the enable's, which it replaced.
    const auto PhasesOf = [](const std::vector<double>& times, double from) {
        std::set<double> phases;
        for (double t : times)
            if (t >= from) phases.insert(t - std::floor(t));
        return phases;
    };
    EXPECT_EQ(h.engine.RepeatingInvokes(), 1u);
    const double reenabled = 6 + 3 * Frame;
    EXPECT_EQ(PhasesOf(SpeedChanges(h, figure, reenabled), 1), (std::set<double>{Frame}));

    // Every later enable sets up once more, and its schedule, on the enable's own phase, is the
    // only one left however often the figure is shown.
    for (int shown = 0; shown < 100; ++shown) {
        figure.player->Object().SetActive(false);
        figure.player->Object().SetActive(true);
    }
    EXPECT_EQ(h.engine.RepeatingInvokes(), 1u);
    EXPECT_EQ(PhasesOf(SpeedChanges(h, figure, reenabled + 8), reenabled + 1),
              (std::set<double>{3 * Frame}));
}

// The period of the schedule set up on start, over several seeds so that both periods are
// drawn.
TEST(AnimateMMPlayers, SpeedsStayWithinRangeAndPeriodsAreOneOrTwoSeconds) {
    std::set<double> periods;
    float lowest = 2, highest = -2;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Figure figure;
        Harness h(engine::EngineOptions{.seed = seed});
        h.AddScene("Menus", [&](engine::Scene& scene) {
            figure = BuildFigure(scene.Root("Canvas"), "Figure", nullptr, {"Red"});
        });
        h.Start();
        std::vector<float> speeds;
        const std::vector<double> times = SpeedChanges(h, figure, 13, &speeds);
        for (float speed : speeds) {
            EXPECT_GE(speed, 0.3f);
            EXPECT_LE(speed, 1.0f);
            lowest = std::min(lowest, speed);
            highest = std::max(highest, speed);
        }
        // The first call comes at once, in the frame after the set-up; the period runs from there.
        std::vector<double> calls;
        for (double t : times)
            if (t >= 1) calls.push_back(t);
        ASSERT_GE(calls.size(), 5u);
        for (std::size_t k = 1; k < calls.size(); ++k) {
            const double period = calls[k] - calls[k - 1];
            EXPECT_TRUE(period == 1 || period == 2) << "period " << period;
            periods.insert(period);
        }
    }
    EXPECT_EQ(periods, (std::set<double>{1, 2}));
    // Drawn afresh each time, not a constant.
    EXPECT_GT(highest - lowest, 0.3f);
}

// The real main menu, left for the ball shop and shown again as a player would: each showing
// used to add a speed schedule to each figure and leave the old one running.
TEST(AnimateMMPlayers, TheMainMenuShownAThousandTimesRunsAsManySchedulesAsAtFirst) {
    GameConsole game(4);
    game.Run("wait 12\n");
    ASSERT_TRUE(game.Shows("panel Figure0"));
    const std::size_t atFirst = game.session.Game().RepeatingInvokes();
    EXPECT_GE(atFirst, 2u) << "one for each figure";
    std::string visits;
    for (int visit = 0; visit < 1000; ++visit)
        visits += "click Open.BallSelection\nclick Close.BallSelection\n";
    game.Run(visits + "wait 3\n");
    ASSERT_TRUE(game.Shows("panel Figure0"));
    EXPECT_EQ(game.session.Game().RepeatingInvokes(), atFirst);
}

TEST(TaxtureSelection, ApplyPutsTheChosenMaterialOnTheBody) {
    auto chosen = std::make_shared<engine::Material>("gold");
    TaxtureSelection* selection = nullptr;
    engine::MeshRenderer* body = nullptr;
    Harness h;
    h.AddScene("Menus", [&](engine::Scene& scene) {
        auto& figure = scene.Root("Figure");
        body = &figure.AddChild("Body").Add<engine::MeshRenderer>(
            std::make_shared<engine::Material>("plain"));
        selection = &figure.Add<TaxtureSelection>();
        selection->body = body->Object();
        selection->Materials = chosen;
    });
    h.Start();
    // An own copy taken before must not survive the swap either.
    body->OwnMaterial().SetTexture(engine::MainTexture, "Scratched");
    selection->TaxtureApply();
    EXPECT_EQ(body->SharedMaterial(), chosen);
    selection->TaxtureApply();
    EXPECT_EQ(body->SharedMaterial(), chosen);
    EXPECT_EQ(chosen->GetTexture(engine::MainTexture), engine::Sprite{});
}

TEST(Tutriol, TheHandShowsForThreeSecondsOfGameTime) {
    Tutriol* tutorial = nullptr;
    engine::GameObject* hand = nullptr;
    Harness h;
    h.AddScene("Tutorial", [&](engine::Scene& scene) {
        auto& canvas = scene.Root("Canvas");
        hand = &canvas.AddChild("Hand").Hidden();
        tutorial = &canvas.Add<Tutriol>();
        tutorial->Hand = hand;
    });
    h.AddScene("Next", [](engine::Scene& scene) { scene.Root("Empty"); });
    h.Start();
    h.engine.SetTimeScale(0);
    h.Step();
    EXPECT_TRUE(hand->ActiveSelf());
    // Held time holds the hand, however long the player waits.
    h.Step(60, 1.0f);
    EXPECT_TRUE(hand->ActiveSelf());
    h.engine.SetTimeScale(1);
    h.Step(1, 2.9f);
    EXPECT_TRUE(hand->ActiveSelf());
    h.Step(1, 0.2f);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_EQ(h.engine.Scenes().ActiveIndex(), 0);
}

}  // namespace
