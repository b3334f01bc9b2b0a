#include "game/ads/Addss.h"

#include "engine/Store.h"
#include "game/core/Keys.h"
#include "game/core/Progress.h"

void Addss::adss() {
    Progress(Prefs()).Set(Keys::Menu, 1);
}
