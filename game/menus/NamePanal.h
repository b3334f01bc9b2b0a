#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"

// The panel where the player types a name and picks a gender. Every choice goes straight to the
// store; the panel keeps nothing of its own.
class NamePanal : public engine::Behaviour {
public:
    // What an empty field shows behind it, as a hint: it is never the name.
    static constexpr const char* Prompt = "Type Your Name Here...";
    // The most characters the name field takes, and so the most a name card shows.
    static constexpr std::size_t NameLimit = 16;
    // Whether `text` is the prompt, whole or cut to the field's limit as typing it would leave
    // it (as an older version of the game stored it on a Save without typing).
    static bool IsPrompt(const std::string& text);

    engine::Ref<engine::InputField> InputPlayerName;
    // The gender buttons: entry 0 male, entry 1 female. The pressed one goes non-interactable.
    std::vector<engine::Ref<engine::Button>> GenderB;

    // Each time the panel opens, the field holds the stored name (empty, with the prompt behind
    // it, when there is none or it is the prompt) and the stored gender shows as the one chosen.
    void OnEnable() override;

    // Writes "PlayerNameSave" = 1, then the field's text to "Name", unless the field holds the
    // prompt: the prompt is never a name, and the stored one stays.
    void Namesave();
    // Writes "Gender" = 1 and makes entry 0 non-interactable, entry 1 interactable.
    void MaleSelect();
    // Writes "Gender" = 0 and makes entry 0 interactable, entry 1 non-interactable.
    void FeMaleSelect();

private:
    void SetGenderButtons(bool firstInteractable);
};
