/*
 * Checks the player's name and gender on their way into the store and back onto the screen. The
 * NamePanal tests edit the store or the field, reopen the panel or call its handlers, and compare
 * the controls and the stored keys. The NameShow tests write the store before the scene starts and
 * read the label and pictures it sets. The last two tests drive the game by script instead, to see
 * the shortened name on the main menu card and a full round of opening, saving and closing the
 * profile.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Playthrough.h"
#include "app/Console.h"
#include "engine/Engine.h"
#include "game/data/Keys.h"
#include "game/menus/MenuFixture.h"
#include "game/menus/NamePanal.h"
#include "game/menus/NameShow.h"

namespace {

// The name panel, with its field and the two gender buttons both interactable as the scene
// leaves them.
class NamePanalTest : public menustest::MenuTest {
protected:
    NamePanalTest() {
        h.AddScene("Menus", [this](engine::Scene& scene) {
            auto& canvas = scene.Root("Canvas");
            panel = &canvas.AddChild("NamePanel").Add<NamePanal>();
            field = &panel->Object().AddChild("Name").Add<engine::InputField>(24);
            male = &panel->Object().AddChild("Male").Add<engine::Button>();
            female = &panel->Object().AddChild("Female").Add<engine::Button>();
            panel->InputPlayerName = field;
            // Male comes first here, unlike NameShow's Genders, so a position in this list is not
            // the stored gender value, where 1 is male.
            panel->GenderB = {male, female};
        });
    }

    NamePanal* panel = nullptr;
    engine::InputField* field = nullptr;
    engine::Button* male = nullptr;
    engine::Button* female = nullptr;
};

// All cases share one running engine: each hides the panel, changes the store and shows the panel
// again, which must refresh it every time and not just at the start.
TEST_F(NamePanalTest, OpeningShowsTheStoredNameAndGenderEveryTime) {
    struct Case {
        std::optional<std::string> name;
        std::optional<int> gender;
        std::string field;
        bool maleChosen;  // male non-interactable, female interactable; the other way round if not
    };
    // The row without a gender has to stay first, because the loop never erases the key and a
    // later row would see the gender of the one before. Only 1 chooses male; absent, 0 and 5 all
    // choose female.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, "", false},
        {"Ann", 0, "Ann", false},
        {"Bob", 1, "Bob", true},
        {"Cy", 5, "Cy", false},
        // The prompt that an older game stored, cut to the field, is no name to show.
        {"Type Your Name H", 1, "", true},
    };
    Start();
    h.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        panel->Object().SetActive(false);
        // A missing name is written as an empty string here, so that the name of the previous case
        // does not linger.
        h.store.SetString(Keys::Name, c.name.value_or(""));
        if (c.gender) h.store.SetInt(Keys::Gender, *c.gender);
        field->SetValue("typed and left");
        // With both buttons on, neither expected state is already in place, so reopening has to
        // switch one off.
        male->interactable = female->interactable = true;
        panel->Object().SetActive(true);
        h.Step();
        EXPECT_EQ(field->Value(), c.field);
        EXPECT_EQ(field->placeholder, NamePanal::Prompt) << "the prompt is a hint behind it";
        EXPECT_EQ(male->interactable, !c.maleChosen);
        EXPECT_EQ(female->interactable, c.maleChosen);
    }
}

TEST_F(NamePanalTest, NamesaveStoresTheFieldButNeverThePrompt) {
    struct Case {
        std::string typed;
        std::string saved;
    };
    // "Ann" is what the store held before, so it marks a refused save. The whole prompt and its
    // first 16 characters are refused, but the 14-character "Type Your Name" is an ordinary name.
    // Empty and blank names are stored as typed.
    const std::vector<Case> cases{{NamePanal::Prompt, "Ann"},
                                  {"Type Your Name H", "Ann"},
                                  {"Type Your Name", "Type Your Name"},
                                  {"", ""},
                                  {"   ", "   "},
                                  {"Zoe", "Zoe"}};
    Start();
    h.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        h.store.SetString(Keys::Name, "Ann");
        // Cleared for each case, since the flag must become 1 even when the name itself is
        // refused.
        h.store.SetInt(Keys::PlayerNameSave, 0);
        field->SetValue(c.typed);
        panel->Namesave();
        EXPECT_EQ(h.store.GetString(Keys::Name), c.saved);
        EXPECT_EQ(h.store.GetInt(Keys::PlayerNameSave), 1);
    }
}

TEST_F(NamePanalTest, GenderButtonsTradeTheirStates) {
    struct Case {
        const char* presses;  // 'M' for MaleSelect, 'F' for FeMaleSelect
        int gender;
        bool maleInteractable, femaleInteractable;
    };
    // In "MF" the first press stores 1 and switches the male button off; the second stores 0,
    // switches it back on and the female one off. "MM" shows that a repeated press does not toggle
    // back.
    const Case cases[] = {
        {"M", 1, false, true},
        {"MF", 0, true, false},
        {"MM", 1, false, true},
        {"F", 0, true, false},
    };
    Start();
    h.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        male->interactable = female->interactable = true;
        // Neither handler stores 7, so the value found afterwards must come from the presses.
        h.store.SetInt(Keys::Gender, 7);
        for (const char* p = c.presses; *p; ++p) {
            if (*p == 'M') panel->MaleSelect();
            if (*p == 'F') panel->FeMaleSelect();
        }
        EXPECT_EQ(h.store.GetInt(Keys::Gender), c.gender);
        EXPECT_EQ(male->interactable, c.maleInteractable);
        EXPECT_EQ(female->interactable, c.femaleInteractable);
    }
}

struct ShowCase {
    std::optional<std::string> name;
    std::optional<int> gender;
    bool maleShown;
};

// Prints a missing name as "(absent)", which keeps that row apart from the one with a stored empty
// name.
void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << "Name " << c.name.value_or("(absent)") << ", Gender "
        << (c.gender ? std::to_string(*c.gender) : std::string("absent"));
}

class NameShowTest : public menustest::MenuTest, public ::testing::WithParamInterface<ShowCase> {
protected:
    NameShowTest() {
        h.AddScene("Menus", [this](engine::Scene& scene) {
            auto& canvas = scene.Root("Canvas");
            show = &canvas.AddChild("Profile").Add<NameShow>();
            // The initial text must be gone afterwards even when no name is stored, so the label
            // has to be set to empty, not skipped.
            label = &show->Object().AddChild("Name").Add<engine::Text>("placeholder");
            // Each picture starts in the state it has to leave.
            female = &show->Object().AddChild("Female");
            female->SetActive(GetParam().maleShown);
            male = &show->Object().AddChild("Male");
            male->SetActive(!GetParam().maleShown);
            show->PlayerName = label;
            // In the order of the stored values, 0 for female and 1 for male.
            show->Genders = {female, male};
        });
    }

    NameShow* show = nullptr;
    engine::Text* label = nullptr;
    engine::GameObject* female = nullptr;
    engine::GameObject* male = nullptr;
};

TEST_P(NameShowTest, ShowsTheStoredNameAndGender) {
    const ShowCase& c = GetParam();
    if (c.name) h.store.SetString(Keys::Name, *c.name);
    if (c.gender) h.store.SetInt(Keys::Gender, *c.gender);
    Start();
    h.Step();
    EXPECT_EQ(label->text, c.name.value_or(""));
    EXPECT_EQ(male->ActiveSelf(), c.maleShown);
    EXPECT_EQ(female->ActiveSelf(), !c.maleShown);
}

// Values outside 0 and 1, here 5 and -1, show the female picture, as a missing gender does.
INSTANTIATE_TEST_SUITE_P(Stored, NameShowTest,
                         ::testing::Values(ShowCase{std::nullopt, std::nullopt, false},
                                           ShowCase{"Ann", 0, false}, ShowCase{"Bob", 1, true},
                                           ShowCase{"Cy", 5, false}, ShowCase{"", -1, false}));

// A name longer than the field takes can only come from an edited save; the card in the corner
// of the main menu shows the field's worth of it and an ellipsis.
TEST(ProfileCard, ANameLongerThanTheFieldShowsItsFirstSixteenCharactersAndAnEllipsis) {
    const std::string sixteen = "Zo\u00eb the Striker ";
    struct Case {
        std::string stored;
        std::string shown;
    };
    // Exactly 16 characters show whole, and a 17th brings the ellipsis. The last row's long run of
    // spaces must not change where the name is cut.
    const std::vector<Case> cases = {
        {sixteen, sixteen},
        {sixteen + "!", sixteen + "\u2026"},
        {std::string(100000, 'W'), std::string(16, 'W') + "\u2026"},
        {std::string(5000, 'x') + std::string(100000, ' '), std::string(16, 'x') + "\u2026"},
    };
    for (const Case& c : cases) {
        // Traces the length, as the names run to over 100000 characters and would swamp a failure
        // message.
        SCOPED_TRACE(c.stored.size());
        GameConsole game(4);
        game.Run("set Name \"" + c.stored + "\"\nwait 12\n");
        EXPECT_TRUE(game.Shows("text PlayerName " + Quote(c.shown)));
    }
}

// The profile as a returning player meets it: his name in the field, his gender chosen, and a
// Save without typing keeps both.
TEST_F(Playthrough, TheProfileReopensWithTheStoredNameAndGenderAndSaveKeepsThem) {
    Run("set Name \"Ann\"\nset Gender 1\nwait 12\nclick Open.NamePanal\nframes 1\n");
    EXPECT_TRUE(Shows("input InputPlayerName \"Ann\""));
    EXPECT_TRUE(Shows("button NamePanal.MaleSelect \"\u2642 Male\" chosen"));
    EXPECT_TRUE(Shows("button NamePanal.FeMaleSelect \"\u2640 Female\" enabled"));
    Run("click NamePanal.Namesave\nframes 2\n");
    // Reads both keys back from the store, since the screen alone would not show whether the save
    // had changed them.
    EXPECT_EQ(Run("pref Name\npref Gender\n"), "Name = \"Ann\"\nGender = 1\n");

    // Closed after typing, the panel opens again with the stored name, not what was typed.
    Run("click Open.NamePanal\nframes 1\ntype InputPlayerName Bea\nclick Close.NamePanal\n"
        "click Open.NamePanal\nframes 1\n");
    EXPECT_TRUE(Shows("input InputPlayerName \"Ann\""));
}

}  // namespace
