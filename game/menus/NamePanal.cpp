#include "game/menus/NamePanal.h"

#include "engine/Store.h"
#include "game/data/Keys.h"
#include "game/state/Progress.h"

bool NamePanal::IsPrompt(const std::string& text) {
    return text == Prompt || text == engine::CutToCharacters(Prompt, NameLimit);
}

void NamePanal::OnEnable() {
    if (InputPlayerName) {
        InputPlayerName->placeholder = Prompt;
        const std::string stored = ProgressView(Prefs()).Text(Keys::Name);
        InputPlayerName->SetText(IsPrompt(stored) ? std::string() : stored);
    }
    // The card in the corner counts a profile without a choice as female, and so does the panel.
    SetGenderButtons(ProgressView(Prefs()).Get(Keys::Gender) != 1);
}

void NamePanal::Namesave() {
    Progress(Prefs()).Raise(Keys::PlayerNameSave, 1);
    // An empty field is a name cleared on purpose; the prompt, typed or left from an old save, is
    // not a name at all.
    if (InputPlayerName && !IsPrompt(InputPlayerName->Value()))
        Progress(Prefs()).SetText(Keys::Name, InputPlayerName->Value());
}

// One button is pressable and the other not, so the current choice cannot be pressed again; a
// missing entry is skipped.
void NamePanal::SetGenderButtons(bool firstInteractable) {
    if (GenderB.size() > 0 && GenderB[0]) GenderB[0]->interactable = firstInteractable;
    if (GenderB.size() > 1 && GenderB[1]) GenderB[1]->interactable = !firstInteractable;
}

void NamePanal::MaleSelect() {
    Progress(Prefs()).Set(Keys::Gender, 1);
    SetGenderButtons(false);
}

void NamePanal::FeMaleSelect() {
    Progress(Prefs()).Set(Keys::Gender, 0);
    SetGenderButtons(true);
}
