/*
 * Swaps a body's material on request; without a body or renderer nothing happens.
 */
#include "game/menus/TaxtureSelection.h"

void TaxtureSelection::TaxtureApply() {
    if (!body) return;
    if (auto* renderer = body->Get<engine::MeshRenderer>()) renderer->SetMaterial(Materials);
}
