#include "game/menus/Exit.h"

#include "engine/Engine.h"
#include "game/missions/LevelController.h"
#include "game/state/GameConstants.h"

void Exit::No() {
    LevelController::PlayButtonClick();
    Object().SetActive(false);
    if (MM) MM->SetActive(true);
}

void Exit::Yes() {
    LevelController::PlayButtonClick();
    Game().Quit();
}

void Exit::HotGames(int GameNumber) {
    LevelController::PlayButtonClick();
    switch (GameNumber) {
        case 1:
            Game().OpenLink(GameConstants::Game1);
            break;
        case 2:
            Game().OpenLink(GameConstants::Game2);
            break;
        case 3:
            Game().OpenLink(GameConstants::Game3);
            break;
        default:
            // A button set up with another number is a scene mistake; it clicks and opens
            // nothing rather than guess a game.
            break;
    }
}
