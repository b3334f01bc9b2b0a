#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"

// Shows the stored name and the picture of the stored gender, read once when it starts. A stored
// name longer than the name field takes (only an edited save holds one) shows its first
// NamePanal::NameLimit characters and an ellipsis.
class NameShow : public engine::Behaviour {
public:
    engine::Ref<engine::Text> PlayerName;
    // Entry 0 is shown for female (0, absent or any value but 1), entry 1 for male (1).
    std::vector<engine::Ref<engine::GameObject>> Genders;

    void OnStart() override;
};
