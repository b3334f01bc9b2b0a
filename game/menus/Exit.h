#pragma once

#include "engine/Behaviour.h"

// The exit dialog over the main menu: leave the game, stay, or open one of three other games of
// the maker. Something else shows the dialog; it only closes itself or quits. The back key
// answers No, click included (see BackKey).
class Exit : public engine::Behaviour {
public:
    // The main-menu panel, shown again when the dialog closes.
    engine::Ref<engine::GameObject> MM;

    // Plays the click, hides the dialog (the object carrying this behaviour) and shows MM.
    void No();
    // Plays the click and quits the application.
    void Yes();
    // Plays the click and opens GameConstants::Game1, Game2 or Game3 for 1, 2 or 3; any other
    // number opens nothing.
    void HotGames(int GameNumber);
};
