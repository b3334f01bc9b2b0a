#pragma once

#include "engine/Behaviour.h"

// The first panel of the menu scene: play and settings, the rate, privacy and more-games links,
// three cross-promotion links and the way to the mission map. The panels that take the menu's
// place when it hides are shown by the buttons' other wiring in the scene, not from here.
class MainMenu : public engine::Behaviour {
public:
    // Every way back to the menu passes through here, and some of them leave the game held
    // (a paused or cleared match), so the menu lets time run again as soon as it exists.
    void OnCreate() override;

    // Plays the click sound and hides the panel (the object carrying this behaviour).
    void Play();
    // The same as Play: the settings panel itself is shown by the button's scene wiring.
    void ShowSettings();
    // Loads the mission map (SceneCatalogue::NewMenu, by its index).
    void LoadNewMenu();

    // Open the links of the settings file; none of them plays the click sound.
    void Rate();       // this game's store page
    void Privacy();    // the maker's privacy and contact page
    void MoreGames();  // the maker's developer page
    void AdAnimal();   // the main menu's three cross-promotion games
    void AdFreeFire();
    void AdMonster();

private:
    void HidePanel();
};
