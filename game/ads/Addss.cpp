/*
 * Posts an interstitial request through Prefs; addmanager::OnUpdate reads and clears it.
 */
#include "game/ads/Addss.h"

#include "engine/Store.h"
#include "game/core/Keys.h"

void Addss::adss() {
    Prefs().SetInt(Keys::Menu, 1);
}
