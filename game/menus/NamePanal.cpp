/*
 * Name and gender are stored independently of each other, under the keys NameShow reads when it
 * starts. No stored value is read back here.
 */
#include "game/menus/NamePanal.h"

#include "engine/Store.h"
#include "game/core/Keys.h"

void NamePanal::OnStart() {
    if (InputPlayerName) InputPlayerName->SetText(Prompt);
}

void NamePanal::Namesave() {
    Prefs().SetInt(Keys::PlayerNameSave, 1);
    // Whatever the field holds is the name, the untouched prompt and an empty text included.
    if (InputPlayerName) Prefs().SetString(Keys::Name, InputPlayerName->Value());
}

// One button is pressable and the other not, so the current choice cannot be pressed again; a
// missing entry is skipped.
void NamePanal::SetGenderButtons(bool firstInteractable) {
    if (GenderB.size() > 0 && GenderB[0]) GenderB[0]->interactable = firstInteractable;
    if (GenderB.size() > 1 && GenderB[1]) GenderB[1]->interactable = !firstInteractable;
}

void NamePanal::MaleSelect() {
    Prefs().SetInt(Keys::Gender, 1);
    SetGenderButtons(false);
}

void NamePanal::FeMaleSelect() {
    Prefs().SetInt(Keys::Gender, 0);
    SetGenderButtons(true);
}
