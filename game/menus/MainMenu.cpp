/*
 * Handles the menu's buttons, which hide the panel, load the mission map or open a link; no
 * handler depends on another having run.
 */
#include "game/menus/MainMenu.h"

#include "engine/Engine.h"
#include "game/data/SceneCatalogue.h"
#include "game/missions/LevelController.h"
#include "game/state/GameConstants.h"

void MainMenu::OnCreate() {
    Game().SetTimeScale(1);
}

void MainMenu::HidePanel() {
    LevelController::PlayButtonClick();
    Object().SetActive(false);
}

void MainMenu::Play() {
    HidePanel();
}

void MainMenu::ShowSettings() {
    HidePanel();
}

void MainMenu::LoadNewMenu() {
    // The match code loads this scene by name, so the catalogue's index and name must agree.
    Scenes().LoadScene(SceneCatalogue::NewMenu.index);
}

void MainMenu::Rate() {
    Game().OpenLink(GameConstants::links.storePage);
}

void MainMenu::Privacy() {
    Game().OpenLink(GameConstants::links.privacyPage);
}

void MainMenu::MoreGames() {
    Game().OpenLink(GameConstants::links.developerPage);
}

void MainMenu::AdAnimal() {
    Game().OpenLink(GameConstants::links.adAnimal);
}

void MainMenu::AdFreeFire() {
    Game().OpenLink(GameConstants::links.adFreeFire);
}

void MainMenu::AdMonster() {
    // The mission map's AdMonster reads links.mapAdMonster, so changing this link leaves that one
    // alone.
    Game().OpenLink(GameConstants::links.adMonster);
}
