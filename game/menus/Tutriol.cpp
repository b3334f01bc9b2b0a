/*
 * Shows the hand, then hides it through a delayed call of this object.
 */
#include "game/menus/Tutriol.h"

void Tutriol::OnStart() {
    if (Hand) Hand->SetActive(true);
    Invoke(&Tutriol::PlayScene, HandSeconds);
}

void Tutriol::PlayScene() {
    if (Hand) Hand->SetActive(false);
}
