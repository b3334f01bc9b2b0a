#include "game/ads/hideAds.h"

void hideAds::OnStart() {
    // The banner stays as the advert manager put it.
}

void hideAds::ShowAds() {
    // The banner is never hidden, so there is nothing to show again.
}
