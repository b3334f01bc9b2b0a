#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"

// Holds the price texts of a store screen for a translated price display that the game does not
// use yet: it leaves the texts as the scene wrote them.
class PriceLocalisation : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Text>> prices;

    // Changes nothing; the prices keep the text the scene gave them.
    void OnUpdate() override;
};
