#pragma once

#include <cstddef>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"

// The panel where the player types a name and picks a gender. Every choice goes straight to the
// store; the panel keeps nothing of its own.
class NamePanal : public engine::Behaviour {
public:
    // What the field holds when the panel starts, as its content rather than a hint.
    static constexpr const char* Prompt = "Type Your Name Here...";
    // The most characters the name field takes, and so the most a name card shows.
    static constexpr std::size_t NameLimit = 16;

    engine::Ref<engine::InputField> InputPlayerName;
    // The gender buttons: entry 0 male, entry 1 female. The pressed one goes non-interactable.
    std::vector<engine::Ref<engine::Button>> GenderB;

    // Puts the prompt into the field, whatever name is stored.
    void OnStart() override;

    // Writes "PlayerNameSave" = 1, then whatever the field holds to "Name".
    void Namesave();
    // Writes "Gender" = 1 and makes entry 0 non-interactable, entry 1 interactable.
    void MaleSelect();
    // Writes "Gender" = 0 and makes entry 0 interactable, entry 1 non-interactable.
    void FeMaleSelect();

private:
    void SetGenderButtons(bool firstInteractable);
};
