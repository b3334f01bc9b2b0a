// What holds on every screen of the game: every scene, as it comes up and with each of its hidden
// panels shown in turn. A button named after a method (`Class.Method`, `Class.Method(N)`) calls
// that method of that class, with that argument; one that only opens, closes or loads
// (`Open.`, `Close.`, `Load.`) does something; and no two widgets in sight in one panel share a
// name, so a player's script can name each of them.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Playthrough.h"

namespace {

using engine::GameObject;

// The buttons that only switch panels or scenes have no class of their own.
const std::set<std::string> PanelPrefixes = {"Open", "Close", "Load"};

// A step as a button's name would say it: `Class(N)`, or `Class` for a method without argument.
std::string Called(const engine::Button::Step& step) {
    if (step.target.empty()) return "(a function)";
    // Appended piece by piece here and below: g++ 12 at -O3 sees a false overlap (-Wrestrict) in
    // the copy that `"(" + text` makes.
    std::string called = step.target;
    if (step.argument) {
        called += '(';
        called += std::to_string(*step.argument);
        called += ')';
    }
    return called;
}

// What is wrong with a button in sight, or nothing.
std::optional<std::string> WiringFault(const engine::Button& button) {
    const std::string& name = button.Object().Name();
    static const std::regex method(R"(([A-Za-z_]\w*)\.[A-Za-z_]\w*(\(-?\d+\))?)");
    std::smatch parts;
    if (!std::regex_match(name, parts, method)) return std::nullopt;
    if (button.Steps().empty()) return "is wired to nothing";
    if (PanelPrefixes.contains(parts[1])) return std::nullopt;
    const std::string expected = parts[1].str() + parts[2].str();
    std::string calls;
    for (const auto& step : button.Steps()) {
        if (Called(step) == expected) return std::nullopt;
        calls += ' ';
        calls += Called(step);
    }
    return "calls no method of " + expected + ", only:" + calls;
}

// What the walk found: each fault once, with the first screen it was seen on, and the name of
// every button it saw.
struct Findings {
    std::map<std::string, std::string> faults;
    std::set<std::string> buttons;
    void Fault(const std::string& fault, const std::string& where) { faults.emplace(fault, where); }
};

// Checks the widgets in sight: each button's wiring, and the names within each panel. A panel is
// a root of the scene or an object that was hidden when the scene came up; a widget belongs to
// the nearest one above it.
void CheckInSight(const engine::Scene& scene, const std::set<const GameObject*>& panels,
                  const std::string& where, Findings& found) {
    std::map<const GameObject*, std::map<std::string, std::vector<std::string>>> names;
    std::function<void(const GameObject&, const GameObject*)> walk = [&](const GameObject& object,
                                                                         const GameObject* panel) {
        if (!object.ActiveSelf()) return;
        if (object.Get<engine::UiRect>()) {
            names[panel][object.Name()].push_back(object.Path());
            if (auto* button = object.Get<engine::Button>()) {
                found.buttons.insert(object.Name());
                if (auto fault = WiringFault(*button))
                    found.Fault("button " + object.Path() + " " + *fault, where);
            }
        }
        for (const auto& child : object.Children())
            walk(*child, panels.contains(child.get()) ? child.get() : panel);
    };
    for (const auto& root : scene.Roots()) walk(*root, root.get());
    for (const auto& [panel, paths] : names)
        for (const auto& [name, same] : paths) {
            if (same.size() < 2) continue;
            std::string all;
            for (const auto& path : same) all += " " + path;
            found.Fault(
                std::to_string(same.size()) + " named " + name + " in " + panel->Path() + ":" + all,
                where);
        }
}

void Collect(GameObject& object, std::vector<GameObject*>& hidden) {
    if (!object.ActiveSelf() && object.Get<engine::UiRect>()) hidden.push_back(&object);
    for (const auto& child : object.Children()) Collect(*child, hidden);
}

TEST(SceneInvariants, EveryButtonInSightCallsWhatItsNameSaysAndNamesAreUniqueInTheirPanel) {
    GameConsole game(1);
    engine::Engine& engine = game.session.Game();
    Findings found;
    for (int index = 0; index < engine.Scenes().Count(); ++index) {
        // The scene comes up at the end of the first frame and starts in the second.
        engine.Scenes().LoadScene(index);
        game.session.Frames(2);
        const engine::Scene& scene = *engine.CurrentScene();
        std::vector<GameObject*> hidden;
        for (const auto& root : scene.Roots()) Collect(*root, hidden);
        const std::set<const GameObject*> panels(hidden.begin(), hidden.end());
        CheckInSight(scene, panels, "as it came up", found);
        // Each hidden panel in turn, with whatever hides it above it shown too.
        for (GameObject* panel : hidden) {
            std::vector<GameObject*> switched;
            for (GameObject* at = panel; at; at = at->Parent())
                if (!at->ActiveSelf()) switched.push_back(at);
            for (auto it = switched.rbegin(); it != switched.rend(); ++it) (*it)->SetActive(true);
            CheckInSight(scene, panels, "with " + panel->Path() + " shown", found);
            for (GameObject* at : switched) at->SetActive(false);
        }
    }
    for (const auto& [fault, where] : found.faults) ADD_FAILURE() << fault << " (" << where << ")";
    // The walk reached the panels that only a press opens, in every kind of scene.
    for (const char* button :
         {"MainMenu.Play", "Exit.HotGames(3)", "NamePanal.Namesave", "TeamSelection.LoadTeams(15)",
          "Matches.Play", "MainMenuAR.OnMission_7", "FootballGameManager.Next",
          "LevelController.GamePlay(10)", "SetupTeams.StartMatch", "CustomController.Next",
          "InAppsMenu.SelectLevel", "LevelButtons.Play(10)"})
        EXPECT_TRUE(found.buttons.contains(button)) << button;
}

}  // namespace
