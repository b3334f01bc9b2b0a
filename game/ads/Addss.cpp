/*
 * Leaves a stored request that addmanager::OnUpdate later answers and clears.
 */
#include "game/ads/Addss.h"

#include "engine/Store.h"
#include "game/data/Keys.h"
#include "game/state/Progress.h"

void Addss::adss() {
    Progress(Prefs()).Set(Keys::Menu, 1);
}
