// Objects and the checked handles that refer to them, the finders over the live objects, and the
// game's seeded random numbers.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineFixture.h"
#include "engine/UiBuilder.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Scene;

// Start runs the builder, so the tree exists only from that call on. The checks then go from shape
// and lookups, through active flags, to removal, and each part works on the tree the one before it
// left.
TEST(HandleTest, ObjectsFormAnOrderedTreeOwnedByTheirScene) {
    Harness h;
    h.AddScene("Squad", [&](Scene& scene) {
        GameObject& team = scene.Root("Team").SetTag("side");
        team.Add<engine::UiRect>(engine::Rect{0, 0, 10, 10});
        team.Add<engine::Image>("crest");
        team.Add<engine::Image>("shadow");
        team.AddChild("Keeper").Add<Recorder>(h.journal, "keeper");
        team.AddChild("Defender");
        team.AddChild("Striker").Hidden();
    });
    h.Start();
    GameObject& team = *h.engine.Find("Team");

    EXPECT_EQ(team.Tag(), "side");
    EXPECT_EQ(team.Parent(), nullptr);
    EXPECT_EQ(&team.OwnerScene(), h.engine.CurrentScene());
    // Team and its three children make four: a hidden object such as Striker still counts, and
    // keeps its place among its siblings.
    EXPECT_EQ(h.engine.CurrentScene()->ObjectCount(), 4u);
    ASSERT_EQ(team.ChildCount(), 3u);
    EXPECT_EQ(team.Child(0).Name(), "Keeper");
    EXPECT_EQ(team.Child(1).Name(), "Defender");
    EXPECT_EQ(team.Child(2).Name(), "Striker");
    EXPECT_EQ(team.Child(2).Parent(), &team);
    EXPECT_EQ(team.Child(2).Path(), "Team/Striker");
    EXPECT_EQ(team.FindChild("Defender"), &team.Child(1));
    EXPECT_EQ(team.FindChild("Coach"), nullptr);
    EXPECT_EQ(team.Get<engine::Image>()->sprite, "crest") << "the first component of the type";
    EXPECT_EQ(team.Get<engine::Button>(), nullptr);
    // The rect and the two images. The button added below becomes the fourth and leaves the order
    // of these unchanged, which the lookups after it rely on.
    EXPECT_EQ(team.Components().size(), 3u);
    // A component added after a lookup found none is found from then on, and one of a base type
    // finds the first component derived from it.
    auto& button = team.Add<engine::Button>();
    EXPECT_EQ(team.Get<engine::Button>(), &button);
    EXPECT_EQ(team.Get<engine::Image>()->sprite, "crest");
    // Each component is an engine::Component, so this lookup matches the very first one added, the
    // UiRect.
    EXPECT_EQ(team.Get<engine::Component>(), team.Components().front().get());
    EXPECT_EQ(team.Child(0).Get<engine::Behaviour>(), team.Child(0).Get<Recorder>());

    EXPECT_FALSE(team.Child(2).ActiveSelf());
    team.SetActive(false);
    // ActiveSelf is the object's own flag and ActiveInHierarchy also needs its ancestors to be on.
    // Keeper's own flag stays true while Team is off, so switching Team back on is enough to
    // restore it.
    EXPECT_TRUE(team.Child(0).ActiveSelf());
    EXPECT_FALSE(team.Child(0).ActiveInHierarchy()) << "an inactive parent hides its children";
    team.SetActive(true);
    EXPECT_TRUE(team.Child(0).ActiveInHierarchy());

    // A destroyed child leaves its siblings in their order.
    team.Child(1).Destroy();
    // The destroy takes effect at the end of a frame, so the count drops from 3 to 2 only after
    // this step, and Striker moves from index 2 to index 1.
    h.Step();
    ASSERT_EQ(team.ChildCount(), 2u);
    EXPECT_EQ(team.Child(0).Name(), "Keeper");
    EXPECT_EQ(team.Child(1).Name(), "Striker");
}

TEST(HandleTest, RefsReadDeadOnceTheirTargetIsGone) {
    Harness h;
    h.AddScene("Menu", [&](Scene& scene) {
        GameObject& crowd = scene.Root("Crowd");
        crowd.AddChild("Fan").Add<Recorder>(h.journal, "fan");
        scene.Root("Board").Add<Recorder>(h.journal, "board");
    });
    // Added second, so Start loads Menu and this scene waits until it is loaded by name below.
    h.AddScene("Match", [](Scene& scene) { scene.Root("Pitch"); });
    h.Start();

    // A handle with no target, whether default-made or built from a null pointer, reads as dead
    // and can be asked without harm.
    EXPECT_FALSE(Ref<GameObject>().Alive());
    EXPECT_EQ(Ref<GameObject>(nullptr).Get(), nullptr);

    // A plain reference is not checked: it dangles once the step below removes the object, so
    // after that step only the handles may be used.
    GameObject& crowd = *h.engine.Find("Crowd");
    const Ref<GameObject> crowdRef(crowd);
    const Ref<GameObject> fan(h.engine.Find("Crowd/Fan"));
    const Ref<Recorder> fanBehaviour(fan->Get<Recorder>());
    // A handle to a derived type converts to one of its base type, and the copy must go dead along
    // with the original.
    const Ref<engine::Component> fanComponent(fanBehaviour);
    // All three must be alive first, or the dead readings further down would prove nothing.
    ASSERT_TRUE(fan && fanBehaviour && fanComponent);

    // A destroyed object lives to the end of the frame; then it, its children and their
    // components are gone.
    crowd.Destroy();
    EXPECT_TRUE(crowdRef.Alive());
    h.Step();
    EXPECT_FALSE(crowdRef.Alive());
    EXPECT_FALSE(fan.Alive());
    EXPECT_EQ(fanBehaviour.Get(), nullptr);
    EXPECT_FALSE(fanComponent.Alive());
    EXPECT_TRUE(crowdRef == Ref<GameObject>(crowdRef)) << "a dead handle still equals its copies";

    // Everything of an unloaded scene is gone with it.
    const Ref<GameObject> board(h.engine.Find("Board"));
    const Ref<Recorder> boardBehaviour(board->Get<Recorder>());
    ASSERT_TRUE(board && boardBehaviour);
    // One handle is live and the other dead here, so they must differ. With the check above, this
    // shows that equality follows the target and not merely whether there is one.
    EXPECT_FALSE(board == crowdRef);
    // The switch happens within the next step, at whose end Board is gone and Pitch can be found.
    h.engine.Scenes().LoadScene("Match");
    h.Step();
    EXPECT_FALSE(board.Alive());
    EXPECT_FALSE(boardBehaviour.Alive());
    EXPECT_TRUE(Ref<GameObject>(h.engine.Find("Pitch")).Alive());
}

TEST(HandleFindersTest, SeeOnlyObjectsActiveInTheHierarchy) {
    Harness h;
    h.AddScene("Menu", [&](Scene& scene) {
        // Built first and holding a button, so FindFirst would return this one if it failed to
        // skip inactive objects.
        scene.Root("Shelf").Hidden().Add<engine::Button>();
        GameObject& menu = scene.Root("Menu").SetTag("screen");
        menu.AddChild("Play").SetTag("button").Add<engine::Button>();
        menu.AddChild("Options").SetTag("button");
        GameObject& panel = menu.AddChild("Panel").Hidden();
        panel.AddChild("Close").SetTag("button");
        panel.AddChild("Play").SetTag("button");
        GameObject& hud = scene.Root("Hud").SetTag("screen");
        hud.AddChild("Score").Add<engine::Text>("0 - 0");
        // A second Menu/Play, deeper in the tree, shows that a path may start below a root and
        // that the earlier match wins when two fit.
        hud.AddChild("Team").AddChild("Menu").AddChild("Play");
    });
    h.Start();

    // A query matches whole names, and its first name may sit at any depth, but each further name
    // must be a direct child of the one before. "Team/Menu/Play" is therefore found under Hud,
    // while "Menu/Team/Menu/Play" fails because Team is no child of the root Menu. "lay" fails as
    // a mere part of a name, and the Shelf and Panel queries fail because those objects are
    // hidden.
    const struct {
        const char* query;
        const char* found;  // the path of what is found, or "" for nothing
    } cases[] = {
        {"Menu", "Menu"},
        {"Play", "Menu/Play"},
        {"Menu/Play", "Menu/Play"},
        {"Team/Menu/Play", "Hud/Team/Menu/Play"},
        {"Hud/Score", "Hud/Score"},
        {"Score", "Hud/Score"},
        {"lay", ""},
        {"Menu/Score", ""},
        {"Close", ""},
        {"Panel/Close", ""},
        {"Menu/Panel/Play", ""},
        {"Shelf", ""},
        {"Menu/Team/Menu/Play", ""},
    };
    for (const auto& c : cases) {
        const GameObject* found = h.engine.Find(c.query);
        EXPECT_EQ(found ? found->Path() : "", c.found) << "Find(\"" << c.query << "\")";
    }

    auto paths = [](const std::vector<GameObject*>& objects) {
        std::vector<std::string> out;
        for (const GameObject* object : objects) out.push_back(object->Path());
        return out;
    };
    EXPECT_EQ(h.engine.FindWithTag("button")->Path(), "Menu/Play");
    EXPECT_EQ(h.engine.FindWithTag("goal"), nullptr);
    // Four objects carry this tag, but Close and the second Play sit under the hidden Panel, which
    // leaves two, in tree order.
    EXPECT_EQ(paths(h.engine.FindAllWithTag("button")),
              (std::vector<std::string>{"Menu/Play", "Menu/Options"}));
    EXPECT_EQ(paths(h.engine.FindAllWithTag("screen")), (std::vector<std::string>{"Menu", "Hud"}));
    EXPECT_EQ(&h.engine.FindFirst<engine::Button>()->Object(), h.engine.Find("Menu/Play"));
    EXPECT_EQ(h.engine.FindFirst<engine::Text>()->text, "0 - 0");
    EXPECT_EQ(h.engine.FindFirst<engine::Toggle>(), nullptr);

    // The engine's Find skips hidden objects, so the panel has to be reached through its parent,
    // whose FindChild does return it.
    h.engine.Find("Menu")->FindChild("Panel")->SetActive(true);
    EXPECT_EQ(paths(h.engine.FindAllWithTag("button")),
              (std::vector<std::string>{"Menu/Play", "Menu/Options", "Menu/Panel/Close",
                                        "Menu/Panel/Play"}));
    EXPECT_EQ(h.engine.Find("Panel/Close")->Path(), "Menu/Panel/Close");
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    engine::Random a(42), b(42), other(43);
    std::vector<std::uint64_t> first, second, third;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.Next());
        second.push_back(b.Next());
        third.push_back(other.Next());
    }
    EXPECT_EQ(first, second);
    // Guards against a generator that ignores its seed, which would pass the equality check above.
    EXPECT_NE(first, third);
    // This generator has already drawn 100 numbers, so matching the first list again shows that
    // Seed discards all earlier progress.
    a.Seed(42);
    for (std::uint64_t expected : first) ASSERT_EQ(a.Next(), expected) << "reseeding restarts";

    // The engine's generator follows its seed option, so a seeded run repeats its draws.
    Harness one(engine::EngineOptions{.seed = 7}), two(engine::EngineOptions{.seed = 7});
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(one.engine.Rand().Range(0, 1000), two.engine.Rand().Range(0, 1000));
}

TEST(RandomTest, IntegerRangesLeaveOutTheirTop) {
    // The cases cover a range of one value, one that crosses zero, and both limits of int. The
    // widest spans 4294967295, more than an int can hold, so a width computed in int would
    // overflow.
    const struct {
        int min, max;
    } cases[] = {{0, 1},
                 {-3, 3},
                 {10, 17},
                 {INT_MIN, INT_MAX},
                 {INT_MIN, INT_MIN + 2},
                 {INT_MAX - 2, INT_MAX}};
    engine::Random random(2024);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min) << c.min << ".." << c.max;
            ASSERT_LT(value, c.max) << c.min << ".." << c.max;
            seen.insert(value);
        }
        // Small ranges come up whole: every value from the bottom to one below the top.
        const long long span = static_cast<long long>(c.max) - c.min;
        // The small cases span 1, 6, 7, 2 and 2 values, which 5000 draws cover easily. The full
        // int range is skipped, since 5000 draws cannot fill it.
        if (span <= 16) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span) << c.min << ".." << c.max;
        }
    }
    // An empty or reversed range gives its bottom.
    EXPECT_EQ(random.Range(5, 5), 5);
    // The ends are not swapped: the first argument is returned, 7 and not 3.
    EXPECT_EQ(random.Range(7, 3), 7);
}

TEST(RandomTest, RealRangesIncludeBothEnds) {
    const struct {
        float min, max;
    } cases[] = {{0, 1}, {-2.5f, 2.5f}, {100, 100.5f}, {-1e6f, 1e6f}, {3, 3}};
    engine::Random random(99);
    for (const auto& c : cases)
        for (int i = 0; i < 5000; ++i) {
            // Float arguments select the real overload, whose top may be drawn, hence the LE below
            // where the integer test has LT. The case 3 to 3 must give exactly 3.
            const float value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min) << c.min << ".." << c.max;
            ASSERT_LE(value, c.max) << c.min << ".." << c.max;
        }

    // Either end comes up about once in 2^24 draws; these seeds reach them early, so a mapping
    // that left out an end would never show it here.
    const struct {
        // Each seed belongs to one end and to the generator's present sequence. A change to how
        // numbers are drawn or mapped can make this test fail although both ends are still
        // reachable, and new seeds would then have to be found.
        std::uint64_t seed;
        float end;
    } ends[] = {{713, 1.0f}, {1671, 0.0f}};
    for (const auto& e : ends) {
        engine::Random seeded(e.seed);
        bool reached = false;
        // The comparison is exact on purpose, as a value merely close to the end would not show
        // that the end is included. The loop stops at the first hit. With about one hit in 16.8
        // million draws, an arbitrary seed would get there within 50,000 only about 0.3% of the
        // time.
        for (int i = 0; i < 50'000 && !reached; ++i) reached = seeded.Range(0.0f, 1.0f) == e.end;
        EXPECT_TRUE(reached) << "seed " << e.seed << " never drew " << e.end;
    }
}

}  // namespace
}  // namespace enginetest
