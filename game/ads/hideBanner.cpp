#include "game/ads/hideBanner.h"

void hideBanner::OnStart() {
    // The game never hides or removes the banner.
}
